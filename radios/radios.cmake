# Radio control heads: NAV 1, NAV 2 and COM 1 from the radio head pattern,
# and the ADF panel.
foreach(gauge IN ITEMS nav1_panel nav2_panel com1_panel adf_panel)
    add_gauge_module(${gauge} SOURCES ${gauge}.cpp ART ${gauge}_art.cpp)
endforeach()

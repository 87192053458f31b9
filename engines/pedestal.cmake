# Throttle pedestal and the two engine starter buttons: one module per
# deliverable, its artwork beside it.
foreach(gauge IN ITEMS throttle_pedestal engine1_starter engine2_starter)
    add_gauge_module(${gauge} SOURCES ${gauge}.cpp ART ${gauge}_art.cpp)
endforeach()

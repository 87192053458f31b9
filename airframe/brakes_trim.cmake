# Parking brake light and handle, brake pressure dial and trim panel: one
# module per deliverable, its artwork beside it.
foreach(gauge IN ITEMS parking_brake_light parking_brake_handle brake_pressure trim_panel)
    add_gauge_module(${gauge} SOURCES ${gauge}.cpp ART ${gauge}_art.cpp)
endforeach()

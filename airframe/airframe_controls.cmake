# Flap and spoiler panel, spoiler indicator, gear lever and battery switch:
# one module per deliverable, its artwork beside it.
foreach(gauge IN ITEMS flap_panel spoiler_indicator gear_lever battery_switch)
    add_gauge_module(${gauge} SOURCES ${gauge}.cpp ART ${gauge}_art.cpp)
endforeach()

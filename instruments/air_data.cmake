# Air-data instruments: the airspeed indicator and the radio altimeter.
foreach(gauge IN ITEMS airspeed_indicator radio_altimeter)
    add_gauge_module(${gauge} SOURCES ${gauge}.cpp ART ${gauge}_art.cpp)
endforeach()

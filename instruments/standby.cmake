# Standby instruments: compass, g-meter, outside air temperature and marker
# lights, each module with its artwork beside it.
foreach(gauge IN ITEMS standby_compass g_meter outside_air_temperature marker_lights)
    add_gauge_module(${gauge} SOURCES ${gauge}.cpp ART ${gauge}_art.cpp)
endforeach()

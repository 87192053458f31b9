# Engine cluster and the three fuel quantity gauges: one module per
# deliverable, its artwork beside it.
foreach(gauge IN ITEMS engine_cluster fuel_quantity_center fuel_quantity_left fuel_quantity_right)
    add_gauge_module(${gauge} SOURCES ${gauge}.cpp ART ${gauge}_art.cpp)
endforeach()

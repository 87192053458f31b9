# The caution light and the stall warning: one module per deliverable, its
# artwork beside it.
foreach(gauge IN ITEMS caution_light stall_warning)
    add_gauge_module(${gauge} SOURCES ${gauge}.cpp ART ${gauge}_art.cpp)
endforeach()

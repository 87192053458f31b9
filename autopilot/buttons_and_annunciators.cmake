# Mode buttons and annunciators: one module per deliverable, its artwork
# beside it.
foreach(gauge IN ITEMS
        ap_heading_hold_button ap_nav_hold_button ap_approach_hold_button ap_altitude_hold_button
        autopilot_master_button autothrottle_switch flight_director_button toga_button
        autopilot_annunciators autothrottle_light)
    add_gauge_module(${gauge} SOURCES ${gauge}.cpp ART ${gauge}_art.cpp)
endforeach()

# Readout windows and selectors: set controls built from the readout window
# and selector patterns.
add_gauge_module(heading_window SOURCES heading_window.cpp ART heading_window_art.cpp)
add_gauge_module(altitude_window SOURCES altitude_window.cpp ART altitude_window_art.cpp)
add_gauge_module(vertical_speed_window SOURCES vertical_speed_window.cpp ART vertical_speed_window_art.cpp)
add_gauge_module(speed_window SOURCES speed_window.cpp ART speed_window_art.cpp)
add_gauge_module(course_window SOURCES course_window.cpp ART course_window_art.cpp)
add_gauge_module(heading_selector SOURCES heading_selector.cpp ART heading_selector_art.cpp)
add_gauge_module(altitude_selector SOURCES altitude_selector.cpp ART altitude_selector_art.cpp)
add_gauge_module(course_selector SOURCES course_selector.cpp ART course_selector_art.cpp)

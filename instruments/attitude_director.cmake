# Attitude director: one module, its artwork beside it.
add_gauge_module(attitude_director SOURCES attitude_director.cpp ART attitude_director_art.cpp)

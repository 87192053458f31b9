add_gauge_module(weather_radar SOURCES weather_radar.cpp ART weather_radar_art.cpp)

# The weather pictures' returns are drawn by a helper of the artwork.
if(TARGET weather_radar_artwork)
    target_sources(weather_radar_artwork PRIVATE weather_echoes.cpp)
endif()

# The settings file: key/value service and ReadIni/WriteIni with the windows'
# registered read/write pairs.
add_library(vrx2settings STATIC ini_file.cpp settings.cpp)
target_include_directories(vrx2settings PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(vrx2settings PUBLIC Qt6::Core vrx2device)

# `cmake --install` puts in a prefix what an outside host or writer builds with: `find_package(Tessaro)` gives
# Tessaro::tessaro and Tessaro::host to a host, and Tessaro::properties to a writer. Every installed library,
# program and plug-in finds the libraries through run paths relative to itself, so that a moved prefix still runs.
include(CMakePackageConfigHelpers)

tessaro_install(tessaro_include tessaro tessaro_system tessaro_foundation tessaro_framework tessaro_properties
    tessaro_records tessaro_pixels tessaro_host HEADERS system foundation framework pixels host)
install(DIRECTORY "${PROJECT_SOURCE_DIR}/include/" DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

# Loaded, not linked: libtessaro.so needs it, and so does the preset reader.
install(TARGETS tessaro_xml LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})

# What a host keeps in its application folder: once in a folder of their own for hosts to copy, and once beside
# the installed sample host (examples/CMakeLists.txt), which looks for them in its own folder. The preset reader
# finds the libraries from either place.
set(application_files "${CMAKE_INSTALL_LIBDIR}/tessaro")
file(RELATIVE_PATH libraries_from_programs "/${CMAKE_INSTALL_BINDIR}" "/${CMAKE_INSTALL_LIBDIR}")
set_target_properties(tessaro_presetreader PROPERTIES
    INSTALL_RPATH "$ORIGIN/..;$ORIGIN/${libraries_from_programs}")
foreach(folder ${application_files} ${CMAKE_INSTALL_BINDIR})
    install(TARGETS tessaro_presetreader LIBRARY DESTINATION ${folder})
    install(FILES "${PROJECT_SOURCE_DIR}/examples/bs.xml" DESTINATION ${folder})
endforeach()

set(package_folder "${CMAKE_INSTALL_LIBDIR}/cmake/Tessaro")
install(EXPORT TessaroTargets NAMESPACE Tessaro:: DESTINATION ${package_folder})
configure_package_config_file(cmake/TessaroConfig.cmake.in "${PROJECT_BINARY_DIR}/TessaroConfig.cmake"
    INSTALL_DESTINATION ${package_folder} PATH_VARS application_files)
install(FILES "${PROJECT_BINARY_DIR}/TessaroConfig.cmake" DESTINATION ${package_folder})

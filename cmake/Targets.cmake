# Lets `target`, and whatever links it, write #include "<folder>/File.h". The source root is on no include path,
# so a header can be included only along the link lines.
function(tessaro_publish_headers target folder)
    file(RELATIVE_PATH name "${PROJECT_SOURCE_DIR}" "${folder}")
    set(root "${PROJECT_BINARY_DIR}/headers/${target}")
    get_filename_component(parent "${root}/${name}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${folder}" "${root}/${name}" SYMBOLIC)
    target_include_directories(${target} PUBLIC "$<BUILD_INTERFACE:${root}>")
endfunction()

# tessaro_install(<target>... [HEADERS <folder>...])
#
# Installs the targets into the package `Tessaro`, each as `Tessaro::<its name without "tessaro_">`, and the
# headers of each platform folder under include/platform/, where an installed host includes them as it does here.
function(tessaro_install)
    cmake_parse_arguments(arg "" "" "HEADERS" ${ARGN})
    foreach(target ${arg_UNPARSED_ARGUMENTS})
        string(REGEX REPLACE "^tessaro_" "" name ${target})
        set_target_properties(${target} PROPERTIES EXPORT_NAME ${name})
    endforeach()
    install(TARGETS ${arg_UNPARSED_ARGUMENTS} EXPORT TessaroTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
    foreach(folder ${arg_HEADERS})
        install(DIRECTORY "${PROJECT_SOURCE_DIR}/platform/${folder}/"
            DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/platform/${folder}" FILES_MATCHING PATTERN "*.h")
    endforeach()
endfunction()

# tessaro_add_folder(<folder> STATIC|SHARED [HIDDEN] [NAME <name>] [LINKS <targets>] [PRIVATE_LINKS <targets>]
#                    [EXCLUDE <paths>])
#
# Builds every source below <folder> into the library tessaro_<name>; the name defaults to the folder's.
# EXCLUDE leaves out sources, or folders of them, that a library of their own builds (paths below <folder>).
# HIDDEN exports only what is marked TESSARO_API.
function(tessaro_add_folder folder type)
    cmake_parse_arguments(arg HIDDEN NAME "LINKS;PRIVATE_LINKS;EXCLUDE" ${ARGN})
    if(NOT arg_NAME)
        set(arg_NAME ${folder})
    endif()
    set(target tessaro_${arg_NAME})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp")
    foreach(excluded ${arg_EXCLUDE})
        list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${folder}/${excluded}(/|$)")
    endforeach()
    add_library(${target} ${type} ${sources})
    target_link_libraries(${target} PUBLIC tessaro_include ${arg_LINKS} PRIVATE ${arg_PRIVATE_LINKS})
    tessaro_publish_headers(${target} "${CMAKE_CURRENT_SOURCE_DIR}/${folder}")
    if(arg_HIDDEN)
        set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden)
    endif()
endfunction()

# tessaro_add_plugin(<target> FILE <path in the build folder> SOURCES <files> [LINKS <targets>])
#
# A library that is only ever loaded by name. It exports only what is marked TESSARO_API.
function(tessaro_add_plugin target)
    cmake_parse_arguments(arg "" FILE "SOURCES;LINKS" ${ARGN})
    cmake_path(GET arg_FILE PARENT_PATH folder)
    cmake_path(GET arg_FILE FILENAME name)
    add_library(${target} MODULE ${arg_SOURCES})
    target_link_libraries(${target} PRIVATE tessaro_include ${arg_LINKS})
    set_target_properties(${target} PROPERTIES
        PREFIX "" SUFFIX "" OUTPUT_NAME "${name}"
        LIBRARY_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/${folder}"
        CXX_VISIBILITY_PRESET hidden)
endfunction()

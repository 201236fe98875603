# The compiled-in resources register themselves from static initialisers, so their object
# files go straight into each executable (a static library would let the linker drop them).
function(amp_link_resources target)
    if(TARGET amp_resources)
        target_sources(${target} PRIVATE $<TARGET_OBJECTS:amp_resources>)
    endif()
endfunction()

# Every tst_*.cpp in a test folder becomes one Qt Test executable, run offscreen by CTest.
function(amp_add_tests)
    cmake_parse_arguments(ARG "" "" "LIBS;SOURCES" ${ARGN})
    file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
    foreach(src ${test_sources})
        get_filename_component(name ${src} NAME_WE)
        add_executable(${name} ${src} ${ARG_SOURCES})
        amp_link_resources(${name})
        target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt5::Test)
        add_test(NAME ${name} COMMAND ${name})
        # A settings folder of its own: Qt's file dialog keeps its history and last folder
        # there, which tests running at once (and the user's own ~/.config) must not share.
        set_tests_properties(${name} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0;XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/${name}.config"
            TIMEOUT 300)
    endforeach()
endfunction()

# Benchmarks are built but not run by CTest; each prints its own figures.
function(amp_add_benchmarks)
    if(NOT AMP_BENCHMARKS)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    file(GLOB bench_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/bench_*.cpp)
    foreach(src ${bench_sources})
        get_filename_component(name ${src} NAME_WE)
        add_executable(${name} ${src})
        amp_link_resources(${name})
        target_link_libraries(${name} PRIVATE ${ARG_LIBS})
        # The helpers the benchmarks of several folders share.
        target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    endforeach()
endfunction()

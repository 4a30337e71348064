# Adds the listed subfolders of BASE that already hold a CMakeLists.txt, so that
# layers and test groups can land one by one.
function(pinwell_add_present_subdirs base)
    foreach(dir IN LISTS ARGN)
        if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${base}/${dir}/CMakeLists.txt")
            add_subdirectory("${base}/${dir}")
        endif()
    endforeach()
endfunction()

# pinwell_add_qtest(NAME name LABEL core|ui SOURCES ... LIBS ...)
# A QtTest executable registered with CTest under its layer's label; ui tests run
# on the offscreen platform so they never need a display.
function(pinwell_add_qtest)
    cmake_parse_arguments(T "" "NAME;LABEL" "SOURCES;LIBS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE Qt6::Test ${T_LIBS})
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set(env "")
    if(T_LABEL STREQUAL "ui")
        list(APPEND env "QT_QPA_PLATFORM=offscreen")
    endif()
    set_tests_properties(${T_NAME} PROPERTIES LABELS ${T_LABEL} TIMEOUT 120 ENVIRONMENT "${env}")
endfunction()

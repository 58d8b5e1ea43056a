# One static library per source folder, built from the sources it lists; the libraries its
# headers need are PUBLIC, those only its sources use are PRIVATE.
#   brantolo_library(<name> SOURCES <files...> [PUBLIC <libs...>] [PRIVATE <libs...>])
function(brantolo_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;PUBLIC;PRIVATE")
  add_library(${name} STATIC ${arg_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
endfunction()

# One GoogleTest binary per test folder, built from the sources it lists (relative to tests/).
#   brantolo_test(<folder> SOURCES <files...> LINK <libs...>)
function(brantolo_test folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINK")
  set(target test_${folder})
  add_executable(${target} ${arg_SOURCES})
  target_link_libraries(${target} PRIVATE brantolo_test_support ${arg_LINK})
  gtest_discover_tests(${target}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT 300)
endfunction()

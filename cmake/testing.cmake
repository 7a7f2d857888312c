# The test binaries, the benchmarks, and the development tools and server they run (included by
# CMakeLists.txt when the test libraries are installed).

enable_testing()
include(GoogleTest)
# The test binaries name parameterised cases by each suite's name generator, not by printing
# the parameter's bytes.

# The engine's tests link the engine alone, so a test that leans on the game cannot build.
file(GLOB_RECURSE CW_PLATFORM_TEST_SOURCES CONFIGURE_DEPENDS tests/platform/*.cpp)
add_executable(cw_platform_tests ${CW_PLATFORM_TEST_SOURCES})
target_compile_options(cw_platform_tests PRIVATE ${CW_WARNINGS})
target_include_directories(cw_platform_tests PRIVATE tests)
target_compile_definitions(cw_platform_tests PRIVATE CW_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")
target_link_libraries(cw_platform_tests PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,cw_platform>"
  GTest::gtest_main GTest::gmock PkgConfig::HTTPLIB)
gtest_discover_tests(cw_platform_tests NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60
  PROPERTIES TIMEOUT 600)

# The game's tests: everything else under tests/ but the whole-game runs.
file(GLOB_RECURSE CW_TEST_SOURCES CONFIGURE_DEPENDS tests/*.cpp)
list(FILTER CW_TEST_SOURCES EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/tests/(platform|e2e)/")
add_executable(cw_tests ${CW_TEST_SOURCES})
# Whole-game runs: each test launches the real executable and reads what it left behind, so
# nothing of one test's state lives in the test process for the next to trip over; the
# shuffled one-process pass of scripts/run-tests leaves them out.
file(GLOB_RECURSE CW_E2E_TEST_SOURCES CONFIGURE_DEPENDS tests/e2e/*.cpp)
add_executable(cw_e2e_tests ${CW_E2E_TEST_SOURCES})
foreach(target cw_tests cw_e2e_tests)
  target_compile_options(${target} PRIVATE ${CW_WARNINGS})
  target_include_directories(${target} PRIVATE tests)
  target_compile_definitions(${target} PRIVATE CW_CRANEWORK_EXE="$<TARGET_FILE:cranework>"
    CW_MAKE_MODELS_EXE="$<TARGET_FILE:make_models>" CW_MAKE_SOUNDS_EXE="$<TARGET_FILE:make_sounds>"
    CW_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data" CW_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    CW_PYTHON_EXE="${Python3_EXECUTABLE}")
  target_link_libraries(${target} PRIVATE cw_app GTest::gtest_main GTest::gmock PkgConfig::HTTPLIB)
  add_dependencies(${target} cranework make_models make_sounds)
endforeach()
# Every public field of a component is reflected, or says why not; and the check itself finds a
# forgotten one.
add_test(NAME Install.GameRunsFromAMovedPrefixOnItsInstalledData
  COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/test-install ${CMAKE_BINARY_DIR})
add_test(NAME ReflectedFields.EveryPublicComponentFieldIsReflected
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/scripts/check-reflected-fields)
add_test(NAME ReflectedFields.CheckFindsAForgottenField
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/scripts/check-reflected-fields --self-test)
# The engine includes nothing of the game, the game nothing inside the engine; and the check itself
# finds an internal include.
add_test(NAME Boundary.EngineAndGameIncludeOnlyWhatTheyMay
  COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/check-boundary)
add_test(NAME Boundary.CheckFindsAnInternalInclude
  COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/check-boundary --self-test)
# The dev server refuses a seed it could only take wrapped round, rather than serving with it.
add_test(NAME DevServer.RefusesASeedPastItsRange COMMAND devserver --fault-seed 4294967296)
set_tests_properties(DevServer.RefusesASeedPastItsRange PROPERTIES TIMEOUT 5
  PASS_REGULAR_EXPRESSION "usage: devserver")
# A soak run needs a finite length: without one it would build its click timeline for ever.
add_test(NAME Soak.RefusesARunWithoutAFiniteLength
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/scripts/soak --minutes nan)
set_tests_properties(Soak.RefusesARunWithoutAFiniteLength PROPERTIES TIMEOUT 10
  PASS_REGULAR_EXPRESSION "--minutes a number more than 0")

gtest_discover_tests(cw_tests NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
# The whole-game runs are the longest tests: a cost makes ctest start them first, so that a run
# with no timings of its own yet (a fresh build folder) does not end waiting on one of them.
gtest_discover_tests(cw_e2e_tests NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60
  PROPERTIES TIMEOUT 600 COST 10)

# Developer tool: writes data/sounds/*.wav (committed; run again after changing it).
add_executable(make_sounds tools/make_sounds.cpp)
target_compile_options(make_sounds PRIVATE ${CW_WARNINGS})

# Developer tool: writes data/models/*.glb and the loader's test model (committed; run again
# after changing it).
file(GLOB CW_MODEL_TOOL_SOURCES CONFIGURE_DEPENDS tools/models/*.cpp)
add_executable(make_models tools/make_models.cpp ${CW_MODEL_TOOL_SOURCES})
target_compile_options(make_models PRIVATE ${CW_WARNINGS})
target_include_directories(make_models PRIVATE tools /usr/include/stb)
target_link_libraries(make_models PRIVATE nlohmann_json::nlohmann_json glm::glm)

file(GLOB CW_BENCH_SOURCES CONFIGURE_DEPENDS bench/*.cpp)
if(CW_BENCH_SOURCES)
  add_executable(cw_bench ${CW_BENCH_SOURCES})
  target_compile_options(cw_bench PRIVATE ${CW_WARNINGS})
  target_link_libraries(cw_bench PRIVATE cw_app benchmark::benchmark)
  target_compile_definitions(cw_bench PRIVATE CW_CRANEWORK_EXE="$<TARGET_FILE:cranework>")
  add_dependencies(cw_bench cranework)
endif()

# Development server for the outside services (probe page, ...), on loopback; tests start it.
file(GLOB CW_DEVSERVER_SOURCES CONFIGURE_DEPENDS tools/devserver/*.cpp)
add_executable(devserver ${CW_DEVSERVER_SOURCES})
target_compile_options(devserver PRIVATE ${CW_WARNINGS})
target_include_directories(devserver PRIVATE /usr/include/stb)
target_link_libraries(devserver PRIVATE PkgConfig::HTTPLIB PkgConfig::FFMPEG Threads::Threads
  nlohmann_json::nlohmann_json)
foreach(target cw_tests cw_e2e_tests)
  add_dependencies(${target} devserver)
  target_compile_definitions(${target} PRIVATE CW_DEVSERVER_EXE="$<TARGET_FILE:devserver>")
endforeach()
add_dependencies(cw_platform_tests devserver)
target_compile_definitions(cw_platform_tests PRIVATE CW_DEVSERVER_EXE="$<TARGET_FILE:devserver>")

# Engine tests: board engines, pieces, battle and effects over the small tables in
# tests/fixtures/engine, with scripted draws where the order of draws matters.
# Included from tests/CMakeLists.txt after the data tests.
set(VELMONT_ENGINE_TESTS_DIR ${CMAKE_CURRENT_LIST_DIR})
file(GLOB_RECURSE ENGINE_TEST_SOURCES CONFIGURE_DEPENDS
  ${VELMONT_ENGINE_TESTS_DIR}/BackFrame/Engine/*.cpp
  ${VELMONT_ENGINE_TESTS_DIR}/Support/*.cpp)
add_executable(engine_tests ${ENGINE_TEST_SOURCES})
target_link_libraries(engine_tests PRIVATE game_engine GTest::gtest_main GTest::gmock)
target_include_directories(engine_tests PRIVATE ${VELMONT_ENGINE_TESTS_DIR})
target_compile_definitions(engine_tests PRIVATE
  VELMONT_FIXTURES="${VELMONT_ENGINE_TESTS_DIR}/fixtures"
  VELMONT_ASSETS="${CMAKE_SOURCE_DIR}/assets")
gtest_discover_tests(engine_tests PROPERTIES LABELS sanitized DISCOVERY_TIMEOUT 60)

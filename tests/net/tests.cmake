# The default strategy's input encoding, compiled in directly: the library
# itself exports nothing but cost().
add_executable(velmora_net_tests ${CMAKE_CURRENT_LIST_DIR}/net_features_test.cpp
  ${CMAKE_SOURCE_DIR}/computer/strategy/net.cpp)
target_include_directories(velmora_net_tests PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(velmora_net_tests PRIVATE GTest::gtest_main)
gtest_discover_tests(velmora_net_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)

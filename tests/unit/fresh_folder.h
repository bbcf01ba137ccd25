// Each test of the unit executable starts in its own empty temporary folder
// (the current directory), which is removed when the test ends.
#pragma once
#include <string>

// The running test's folder, "" outside a test.
const std::string &test_folder();

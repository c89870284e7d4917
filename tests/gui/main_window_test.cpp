#include <gtest/gtest.h>

#include "tests/gui/main_window_support.h"

using namespace kvq_test;

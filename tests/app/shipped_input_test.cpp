/*
 * Loads the default data folder's input bindings and expects no exception.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/input/input_map.h"

TEST(ShippedInput, GameBindingsLoad) {
    EXPECT_NO_THROW(cw::InputMap::FromFile(std::string(CW_DEFAULT_DATA_DIR) + "/input.json"));
}

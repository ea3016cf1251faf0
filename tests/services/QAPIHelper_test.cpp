#include "services/QAPIHelper.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace {

class QAPIHelperTest : public velmora_test::EngineTest {};

TEST_F(QAPIHelperTest, AccountIdPlaceholder) {
    EXPECT_EQ(QAPIHelper::QID_INVALID, "%%%%QID%%%");
}

}  // namespace

#include "services/QAPIHelper.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace {

class QAPIHelperTest : public velmora_test::EngineTest {};

// Nothing in the client reads the placeholder yet; the maker's services and
// the analytics pipeline recognise this exact text as "no account id", so it
// is pinned here, once.
TEST_F(QAPIHelperTest, AccountIdPlaceholderIsTheTextTheServicesKnow) {
    EXPECT_EQ(QAPIHelper::QID_INVALID, "%%%%QID%%%");
}

}  // namespace

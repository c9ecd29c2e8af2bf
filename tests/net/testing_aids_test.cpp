// The ports that the testing aids may choose: any, unless the program runs with privilege,
// when only those of 1024 and above.
#include <gtest/gtest.h>

#include "net/testing_aids.h"

namespace {

TEST(TestingAids, WithPrivilegeNoPortBelow1024IsTakenFromTheEnvironment) {
  const struct {
    long port;
    bool secure, allowed;
  } cases[] = {
      {80, false, true}, {1, false, true},       {80, true, false},
      {1001, true, false}, {1023, true, false}, {1024, true, true}, {41001, true, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(net::EnvironmentPortAllowed("PLIMBERSTONE_PEER_PORT", c.port, 1001, c.secure), c.allowed)
        << c.port << (c.secure ? " with privilege" : "");
}

}  // namespace

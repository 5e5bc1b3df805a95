#include "foundation/ScopeGuard.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace lx {
namespace {

TEST(ScopeGuard, CleansUpOnEveryWayOutUnlessDismissed) {
    std::string log;
    {
        const ScopeGuard guard([&] { log += "normal "; });
    }
    try {
        const ScopeGuard guard([&] { log += "error "; });
        throw std::runtime_error("x");
    } catch (const std::runtime_error&) {
    }
    {
        ScopeGuard guard([&] { log += "dismissed "; });
        guard.Dismiss();
    }
    EXPECT_EQ(log, "normal error ");
}

TEST(ScopeGuard, FirstFailureIsTheOneReported) {
    // A cleanup that raises on a normal way out raises from the guard.
    EXPECT_THROW({ const ScopeGuard guard([] { throw std::logic_error("cleanup"); }); }, std::logic_error);
    // While another exception unwinds, the cleanup's own is dropped instead of ending the program.
    try {
        const ScopeGuard guard([] { throw std::logic_error("cleanup"); });
        throw std::runtime_error("first");
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "first");
    }
}

}  // namespace
}  // namespace lx

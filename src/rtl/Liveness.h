#pragma once
// The liveness rule. A handler, DefWindowProc, SendMessage or a user event may free the object that called it (a
// Close button's OnClick frees its form, a message handler destroys its window's control). Code that goes on
// afterwards takes an alive check before the call and asks it before touching the object again:
//
//   const TAliveCheck alive = AliveCheck();
//   OnClick(this);
//   if (!alive) return;   // freed by the handler: no member may be read any more
//   Invalidate();
//
// An object that such code calls into holds a TLiveness member; its check answers false once that member is
// destroyed, that is once the object's destructor has run.

#include <memory>

namespace lx {

class TAliveCheck {
public:
    TAliveCheck() = default;
    // Whether the object still exists.
    explicit operator bool() const noexcept { return !token_.expired(); }

private:
    friend class TLiveness;
    explicit TAliveCheck(const std::shared_ptr<const char>& token) noexcept : token_(token) {}
    std::weak_ptr<const char> token_;
};

class TLiveness {
public:
    TLiveness() = default;
    // A copy belongs to another object, with a life of its own.
    TLiveness(const TLiveness&) {}
    TLiveness& operator=(const TLiveness&) noexcept { return *this; }

    TAliveCheck Check() const noexcept { return TAliveCheck(token_); }

private:
    std::shared_ptr<const char> token_ = std::make_shared<const char>('\0');
};

}  // namespace lx

#pragma once
// Lets a test answer an event with a lambda: the event is bound to Handle of this object, which calls the lambda.

#include <functional>

#include "rtl/Object.h"

namespace lx {

template <class... A>
class EventHandler : public TObject {
public:
    explicit EventHandler(std::function<void(A...)> body) : body_(std::move(body)) {}
    void Handle(A... args) { body_(args...); }

    // The event of type Event bound to this handler.
    template <class Event>
    Event Bind() {
        return Event::template Of<&EventHandler::Handle>(this);
    }

private:
    std::function<void(A...)> body_;
};

}  // namespace lx

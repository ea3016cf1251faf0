#pragma once

#include <string>

#include "engine/events/Event.h"

namespace engine {

// An event by name with an optional pointer to the sender's data.
class EventCustom : public Event {
public:
    explicit EventCustom(const std::string& name) : Event(Type::CUSTOM), name_(name) {}
    const std::string& getEventName() const { return name_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

private:
    std::string name_;
    void* userData_ = nullptr;
};

}  // namespace engine

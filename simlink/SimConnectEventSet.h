// TSimConnectEvents: a set of the simulator's system events, the events a session forwards
// to its client. Bit n stands for member n, so the set fits one 32-bit mask.
#pragma once

#include "SimConnectEvent.h"

#include <cstdint>
#include <initializer_list>

class TSimConnectEvents {
public:
    constexpr TSimConnectEvents() = default;
    constexpr TSimConnectEvents(std::initializer_list<TSimConnectEvent> events) {
        for (TSimConnectEvent event : events)
            Include(event);
    }
    constexpr bool Contains(std::uint32_t event) const {
        return event < 32 && (mask_ & (std::uint32_t(1) << event)) != 0;
    }
    constexpr void Include(TSimConnectEvent event) { mask_ |= std::uint32_t(1) << event; }
    constexpr std::uint32_t Mask() const { return mask_; }
    constexpr bool operator==(const TSimConnectEvents&) const = default;

private:
    std::uint32_t mask_ = 0;
};

static_assert(SimConnectEventCount <= 32, "every event must have its bit in the mask");

// What the simulator session tells its one client: the kind of alert, the data that comes
// with it, and the callback through which it is told.
//
// The callback is a code part bound to a client object (a member function and the object
// it runs on), so a session serves a window without knowing its class; an empty callback
// has no code part and can be told apart. Each alert comes with the moment its record
// arrived, in microseconds of the monotonic clock (win/MonotonicClock.h); a client that
// has no use for it binds a member function without that parameter.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

// The kinds of alert, in this order.
enum TvscAlert : std::uint8_t {
    vsca_Message,       // text: an exception's text or the name of a record kind not decoded
    vsca_Opened,        // text: the simulator's and SimConnect's names and versions
    vsca_Closed,        // empty: the simulator quit
    vsca_Pause,         // boolean: true when the simulator pauses
    vsca_Sim,           // boolean: true when the simulation runs
    vsca_Position,      // empty: the client's position record was filled in
    vsca_DataSetReady,  // array: the definition id, then the record's values
    vsca_Event,         // array: the event id and its value
    vsca_Frames,        // unsigned 8-bit 0: the simulator drew the frames asked for
};

// The member name of an alert kind ("vsca_Frames"); "vsca_Unknown" outside the list.
const char* TvscAlertName(TvscAlert alert);

// The data of an alert: empty, text, boolean, unsigned 8- or 32-bit integer, 64-bit float,
// or an array (indexed from 0) of such values.
struct TvscVariant {
    using Array = std::vector<TvscVariant>;
    std::variant<std::monostate, std::string, bool, std::uint8_t, std::uint32_t, double, Array>
        value;

    TvscVariant() = default;
    TvscVariant(std::string text) : value(std::move(text)) {}
    TvscVariant(const char* text) : value(std::string(text)) {}
    TvscVariant(bool flag) : value(flag) {}
    TvscVariant(std::uint8_t number) : value(number) {}
    TvscVariant(std::uint32_t number) : value(number) {}
    TvscVariant(double number) : value(number) {}
    TvscVariant(Array elements) : value(std::move(elements)) {}

    bool IsEmpty() const { return std::holds_alternative<std::monostate>(value); }
    bool operator==(const TvscVariant&) const = default;
};

class TvscAlertProc {
public:
    TvscAlertProc() = default;  // empty

    // The callback that runs client->*Method(alert, data, arrivedUs), or
    // client->*Method(alert, data).
    template <auto Method, class Client>
    static TvscAlertProc Of(Client* client) {
        TvscAlertProc proc;
        proc.object_ = client;
        proc.code_ = [](void* object, TvscAlert alert, const TvscVariant& data,
                        std::int64_t arrivedUs) {
            auto* self = static_cast<Client*>(object);
            if constexpr (std::is_invocable_v<decltype(Method), Client*, TvscAlert,
                                              const TvscVariant&, std::int64_t>) {
                (self->*Method)(alert, data, arrivedUs);
            } else {
                (self->*Method)(alert, data);
            }
        };
        return proc;
    }

    bool IsEmpty() const { return code_ == nullptr; }
    void* Object() const { return object_; }
    void operator()(TvscAlert alert, const TvscVariant& data, std::int64_t arrivedUs) const {
        code_(object_, alert, data, arrivedUs);
    }

private:
    using Code = void (*)(void* object, TvscAlert alert, const TvscVariant& data,
                          std::int64_t arrivedUs);
    Code code_ = nullptr;
    void* object_ = nullptr;
};

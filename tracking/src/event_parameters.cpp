#include "event_parameters.h"

namespace tracking {

namespace {
// Only these kinds reach the host's analytics; anything else is left out.
bool isScalar(const engine::Value& value) {
    using Type = engine::Value::Type;
    const Type type = value.type();
    return type == Type::Int || type == Type::Double || type == Type::Bool || type == Type::String;
}
}  // namespace

engine::Value eventParameters(const std::string& name, engine::ValueMap parameters) {
    engine::ValueMap map;
    map["event_name"] = name;
    for (auto& [key, value] : parameters) {
        if (isScalar(value)) map[key] = std::move(value);
    }
    return engine::Value(std::move(map));
}

}  // namespace tracking

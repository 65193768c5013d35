// Generic values to and from jansson trees, and the JSON text that crosses to the host.
#include <jansson.h>

#include <climits>
#include <cstdlib>

#include "engine/log.h"
#include "host/host_bridge.h"

json_t* HostBridge::getJsonFromValue(const engine::Value& value) {
    using Type = engine::Value::Type;
    switch (value.type()) {
        case Type::Int:
            return json_integer(value.asInt());
        case Type::Double:
            return json_real(value.asDouble());  // nullptr for NaN and infinities
        case Type::Bool:
            return json_boolean(value.asBool());
        case Type::String:
            // The whole text, NUL bytes too; nullptr unless UTF-8.
            return json_stringn(value.asString().data(), value.asString().size());
        case Type::Vector: {
            json_t* array = json_array();
            for (const auto& element : value.asVector()) {
                if (json_t* item = getJsonFromValue(element)) json_array_append_new(array, item);
            }
            return array;
        }
        case Type::Map: {
            json_t* object = json_object();
            for (const auto& [key, member] : value.asMap()) {
                // json_object_set_new takes the member even when it refuses a non-UTF-8 key.
                if (json_t* item = getJsonFromValue(member))
                    json_object_set_new(object, key.c_str(), item);
            }
            return object;
        }
        case Type::Null:
            break;
    }
    return nullptr;
}

engine::Value HostBridge::getValueFromJson(const json_t* json) {
    if (!json) return {};
    switch (json_typeof(json)) {
        case JSON_OBJECT: {
            engine::ValueMap map;
            const char* key;
            json_t* member;
            json_object_foreach(const_cast<json_t*>(json), key, member) {
                map.emplace(key, getValueFromJson(member));
            }
            return engine::Value(std::move(map));
        }
        case JSON_ARRAY: {
            engine::ValueVector vector;
            vector.reserve(json_array_size(json));
            for (std::size_t i = 0; i < json_array_size(json); ++i) {
                vector.push_back(getValueFromJson(json_array_get(json, i)));
            }
            return engine::Value(std::move(vector));
        }
        case JSON_STRING:
            return engine::Value(std::string(json_string_value(json), json_string_length(json)));
        case JSON_INTEGER: {
            const json_int_t number = json_integer_value(json);
            // Wrapping a big number into 32 bits would invent a value; keep it as a double.
            if (number < INT_MIN || number > INT_MAX)
                return engine::Value(static_cast<double>(number));
            return engine::Value(static_cast<int>(number));
        }
        case JSON_REAL:
            return engine::Value(json_real_value(json));
        case JSON_TRUE:
            return engine::Value(true);
        case JSON_FALSE:
            return engine::Value(false);
        case JSON_NULL:
            break;
    }
    return {};
}

std::string HostBridge::toJsonText(const engine::Value& value) {
    json_t* tree = getJsonFromValue(value);
    if (!tree) return {};
    std::string text;
    if (char* dumped = json_dumps(tree, JSON_COMPACT | JSON_ENSURE_ASCII | JSON_ENCODE_ANY)) {
        text = dumped;
        std::free(dumped);
    }
    json_decref(tree);
    return text;
}

engine::Value HostBridge::fromJsonText(const std::string& text) {
    json_error_t error;
    // NUL bytes in strings come back whole (written as \u0000). The parser stops at a fixed
    // nesting depth, so hostile text cannot exhaust the stack here or in the conversion.
    json_t* tree = json_loadb(text.data(), text.size(), JSON_DECODE_ANY | JSON_ALLOW_NUL, &error);
    if (!tree) {
        engine::logf("host JSON not readable (line %d, column %d): %s", error.line, error.column,
                     error.text);
        return {};
    }
    engine::Value value = getValueFromJson(tree);
    json_decref(tree);
    return value;
}

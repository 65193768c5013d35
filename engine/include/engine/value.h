// The engine's generic value: null, int, double, bool, string, vector or string-keyed map.
// Analytics parameters and host data travel as these; they convert to and from JSON in host/.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

class Value {
public:
    enum class Type { Null, Int, Double, Bool, String, Vector, Map };

    Value() = default;
    Value(int v) : data_(v) {}
    Value(double v) : data_(v) {}
    Value(float v) : data_(static_cast<double>(v)) {}
    Value(bool v) : data_(v) {}
    Value(const char* v) : data_(std::string(v)) {}
    Value(std::string v) : data_(std::move(v)) {}
    Value(ValueVector v) : data_(std::move(v)) {}
    Value(ValueMap v) : data_(std::move(v)) {}

    Type type() const { return static_cast<Type>(data_.index()); }
    bool isNull() const { return type() == Type::Null; }

    // Conversions never throw: a value of another kind converts where that makes sense
    // (int <-> double <-> bool, numbers from decimal strings) and gives the zero value otherwise.
    int asInt() const;
    double asDouble() const;
    float asFloat() const { return static_cast<float>(asDouble()); }
    bool asBool() const;
    std::string asString() const;

    // Borrowed views; an empty container when the value is of another kind.
    const ValueVector& asVector() const;
    const ValueMap& asMap() const;
    ValueVector& vector();  // turns the value into an empty vector first if it is not one
    ValueMap& map();        // turns the value into an empty map first if it is not one

    bool operator==(const Value& other) const = default;

private:
    std::variant<std::monostate, int, double, bool, std::string, ValueVector, ValueMap> data_;
};

}  // namespace engine

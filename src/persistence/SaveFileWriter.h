#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class JsonValue;
struct Vector2;
}

namespace slowfire {

struct WeaponUpgradeCollection;

// Writes the stored fields of the save record into a JSON object, in the order they are
// visited and in the file's forms: integers, numbers, lists of integers, 2D vectors as
// {"x", "y"}, the upgrade list as {"weaponID", "weaponLevel"} objects. JSON has no NaN or
// infinity (nlohmann writes them as null, which reads back as nothing), so a number that is
// not finite is written as the field's default and set to it in the record, with a warning.
class SaveFileWriter {
public:
    explicit SaveFileWriter(engine::JsonValue& object) : object_(object) {}

    void Field(std::string_view name, const std::string& value);
    void Field(std::string_view name, int value);
    void Field(std::string_view name, float& value);
    void Field(std::string_view name, const std::vector<int>& value);
    void Field(std::string_view name, engine::Vector2& value);
    void Field(std::string_view name, const WeaponUpgradeCollection& value);

private:
    engine::JsonValue& object_;
};

} // namespace slowfire

#pragma once
#include "platform/core/Asset.h"
#include "platform/core/Log.h"
#include "platform/data/FieldReader.h"
#include "platform/data/FieldWriter.h"
#include "platform/data/TypeRegistry.h"
#include "platform/storage/JsonText.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// A whole record (a save record, a settings block, a downloaded table) as JSON text, field by
// field through its Reflect, in declaration order.
// A shared asset hears OnBeforeSerialize first.
template <class T>
std::string WriteRecordJson(T& record, int indent = 2)
{
    if constexpr (std::is_base_of_v<Asset, T>)
        record.OnBeforeSerialize();
    return WriteJson(FieldWriter::WriteRecord(record), indent);
}

// Reads a record from JSON text as a whole: on the first fault it logs it ("_saveData.json:
// level: expected an integer, got \"x\"") and leaves 'record' as it was. 'assets' resolves
// asset and template names where the record holds some. A shared asset hears
// OnAfterDeserialize once it is read.
template <class T>
bool ReadRecordJson(std::string_view text, T& record, std::string_view fileName, const AssetResolver* assets = nullptr)
{
    static_assert(std::is_copy_assignable_v<T>, "the record is read into a copy, kept only when all of it reads");
    JsonValue document;
    std::string error;
    if (!ParseJson(text, document, error)) {
        Debug::LogError(std::string(fileName) + ": " + error);
        return false;
    }
    LoadContext context(std::string(fileName), TypeRegistry::Global());
    context.assets = assets;
    T staged = record;
    if (!FieldReader::ReadRecord(document, staged, context, FieldPath{})) {
        Debug::LogError(context.error());
        return false;
    }
    record = std::move(staged);
    if constexpr (std::is_base_of_v<Asset, T>)
        record.OnAfterDeserialize();
    return true;
}

} // namespace engine

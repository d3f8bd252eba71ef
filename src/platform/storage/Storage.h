#pragma once
#include "platform/core/WorldSystem.h"

namespace engine {

class DataFolder;

// The world's way to the application's data folder: the app adds it with the folder of
// --data-dir, and shared assets that keep files (the save record) find the folder through it
// when a world starts. Steps nothing.
class Storage final : public WorldSystem {
public:
    explicit Storage(DataFolder& folder) : folder_(folder) {}

    DataFolder& folder() const { return folder_; }
    // The current world's data folder; null without a world or without storage in it.
    static DataFolder* CurrentFolder();

private:
    DataFolder& folder_;
};

} // namespace engine

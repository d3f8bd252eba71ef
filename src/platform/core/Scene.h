#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

// A loaded scene. Objects belong to the scene of their root.
class Scene {
public:
    Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}

    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    // Scaled seconds of the world's clock when the scene was put in place.
    double loadTime() const { return loadTime_; }

private:
    friend class SceneManager;
    int buildIndex_;
    std::string name_;
    bool loaded_ = false;
    double loadTime_ = 0.0;
};

// Progress of a background scene load or unload; polled once a frame.
struct AsyncOperation {
    float progress = 0.0f;
    bool isDone = false;
    bool succeeded = false;
};

// Builds a scene's objects inside the world; false when the scene could not be built
// (the load then fails as a whole).
using SceneBuilder = std::function<bool(Scene&)>;
using SceneCallback = std::function<void(bool succeeded)>;

} // namespace engine

#pragma once
// The order in which the engine calls components. Game code relies on it; the tests in
// tests/platform/core/LifecycleTest.cpp hold it in place.
//
// Creation
//   - A component is woken (Awake) once, the first time its object is active in the
//     hierarchy; then, if it is enabled, OnEnable. Per object the components go in the order
//     they were added: Awake, OnEnable of the first, then of the second, and so on; parents
//     before children.
//   - A component added to a live, active object is woken and enabled inside AddComponent.
//   - World::Prepare wakes an inactive object and its children (Awake, in the same order)
//     without enabling them; their OnEnable comes at their first activation. Pools prepare
//     the objects they create, so a first hand-out costs what every later one does.
//   - Scenes and templates wake their objects only after the whole hierarchy exists, so an
//     Awake can find any sibling object of its scene or template.
//   - Loading a scene: Awake and OnEnable of all its objects, then SceneManager::sceneLoaded,
//     then the load's callback, then (in the same frame or the next) the first frames.
//     Handlers subscribed in Awake or OnEnable therefore run before those subscribed in Start.
//
// A frame (World::Step)
//   1. the clock advances; engine systems read input (FrameStart)
//   2. background scene loads and unloads advance
//   3. Start of every component enabled since the last frame, before its first Update,
//      FixedUpdate or LateUpdate; a Start that enables more runs their Start in this pass
//   4. physics steps, as many as the scaled time calls for (each: FixedUpdate, the physics
//      system with its contact calls, routines waiting for the physics step)
//   5. Update
//   6. engine systems after Update (animation, tweens, behaviour trees)
//   7. delayed calls that are due (Invoke, InvokeRepeating)
//   8. routines waiting for a frame, for seconds or for a condition
//   9. LateUpdate
//  10. engine systems after LateUpdate (navigation agents, audio, rendering state)
//  11. routines waiting for the end of the frame
//  12. destruction: objects and components destroyed during the frame
//
// Enabling and disabling
//   - OnDisable runs when a component is disabled or its object stops being active, and
//     only after an OnEnable. Deactivating an object stops its timed routines; its delayed
//     calls keep their schedule.
//   - A component enabled during Update, if it has started before, gets its Update in that
//     same pass; one that has not started gets Start at the next frame.
//   - Activation changes inside any hook are safe: a walk over components stops as soon as
//     a hook changed the object's state.
//
// Destruction
//   - World::Destroy marks an object (with its children and components) or a component;
//     from then on its handles read empty, events skip its handlers, and it gets no more
//     Start, Update, LateUpdate, FixedUpdate or timed-routine calls.
//   - At the end of the frame: OnDisable (if enabled), then OnDestroy (if it was woken),
//     then the memory is freed. An object destroyed in its own Awake gets no OnEnable and no
//     Start, and still its OnDestroy.
//   - Unloading a scene and destroying the world destroy objects at once, in the same order.

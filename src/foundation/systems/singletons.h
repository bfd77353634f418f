#pragma once

#include <string>
#include <vector>

#include "engine/core/services.h"
#include "engine/reflection/type_info.h"
#include "engine/scene/component.h"
#include "engine/scene/scenes.h"

namespace Quarn::Corvane {

/// Names the template from which a `SingletonComponent` is made: `type.Attribute(TemplatePathAttribute("ui/manager"))`.
struct TemplatePathAttribute : Attribute {
    explicit TemplatePathAttribute(std::string path) : Path(std::move(path)) {}

    std::string Path;
};

/// What all `SingletonComponent<T>` share.
class SingletonComponentBase : public Component {
    QUARN_OBJECT(SingletonComponentBase, Component)

public:
    /// True once the application is quitting, when a destroyed singleton must not be asked for again.
    static bool IsShuttingDown();
    /// Logs an error and gives null when there is no such template.
    static Node* InstantiateSceneObjectFromPath(std::string_view path);

    int ID() const { return GetNode()->InstanceId(); }
    bool IsInitialized() const { return _isInitialized; }
    bool IsDestroyed() const { return _isDestroyed; }
    /// Cleared when the singleton is installed. One that sets it again is not displaced by a copy that clears it.
    bool IsSavedInHierarchy() const { return _isSavedInHierarchy; }
    void SetIsSavedInHierarchy(bool saved) { _isSavedInHierarchy = saved; }
    std::string ToString() const;

protected:
    using Slot = Ref<SingletonComponentBase>;

    /// A subclass's set-up. Runs once, after the object has been installed.
    virtual void SubclassInitialize() {}
    /// Subclasses that override these two call the base.
    void OnCreate() override { BaseInitialization(); }
    void OnDestroy() override;

    static SingletonComponentBase* Create(Slot& slot, const TypeInfo& type, SingletonComponentBase* (*construct)());
    static void Install(Slot& slot, SingletonComponentBase* singleton);

private:
    friend class SingletonComponentManager;

    virtual Slot& InstanceSlot() const = 0;
    void BaseInitialization();
    void DestroyNewMeOrOldInstance(SingletonComponentBase& old);

    bool _isInitialized = false;
    bool _isDestroyed = false;
    bool _isSavedInHierarchy = true;
};

/// A component that exists once: made on first access and kept across scenes. A copy that a scene brings along
/// replaces it. Declare it with `QUARN_OBJECT(Mine, SingletonComponent<Mine>)`.
template <class T>
class SingletonComponent : public SingletonComponentBase {
public:
    /// Null only when creation fails, which is logged.
    static T* Instance() {
        if (_instance) return static_cast<T*>(_instance.Get());
        return static_cast<T*>(
            Create(_instance, T::StaticType(), []() -> SingletonComponentBase* { return T::Construct(); }));
    }
    static T* Instantiate() { return Instance(); }
    static bool IsInstantiated() { return _instance != nullptr; }
    /// Throws when another instance is in force.
    static void SetInstance(T* instance) { Install(_instance, instance); }

    static T* InstantiateFromPath(std::string_view path) {
        const Node* node = InstantiateSceneObjectFromPath(path);
        return node ? node->GetComponentInChildren<T>() : nullptr;
    }
    /// How a class without a template is made. It may declare a `Construct` of its own.
    static T* Construct() { return Node::Create(T::StaticType().Name())->template AddComponent<T>(); }

private:
    Slot& InstanceSlot() const final { return _instance; }

    static inline Slot _instance;
};

/// The list of the singletons that were installed through `SetInstance` or took another's place.
class SingletonComponentManager {
public:
    static SingletonComponentManager& Instance() { return Service<SingletonComponentManager>(); }
    static bool IsInstantiated() { return FindService<SingletonComponentManager>() != nullptr; }

    /// Throws for null.
    void RegisterSingleton(SingletonComponentBase* singleton);
    void UnregisterSingleton(const SingletonComponentBase* singleton);
    void UnregisterAndDestroySingleton(SingletonComponentBase& singleton);
    void RemoveAnyNullOrMissing();

    /// The last entry on that node, or of exactly that class; else null.
    SingletonComponentBase* FindSingleton(const Node* node);
    template <class U>
    U* FindSingleton() {
        return static_cast<U*>(FindByType(U::StaticType()));
    }
    bool HasSingleton(const Node* node) { return FindSingleton(node) != nullptr; }
    template <class U>
    bool HasSingleton() {
        return FindSingleton<U>() != nullptr;
    }
    /// Subclasses count too.
    int GetSingletonCount(const TypeInfo& type = SingletonComponentBase::StaticType()) const;
    bool IsSingletonUniqueByType(const SingletonComponentBase& singleton) const;

private:
    SingletonComponentBase* FindByType(const TypeInfo& type);

    std::vector<Ref<SingletonComponentBase>> _singletons;
};

/// A component placed in a scene: the first registers itself and is kept across scenes; later ones remove themselves.
template <class T>
class SingletonComponentAsync : public Component {
public:
    /// Never creates one.
    static T* Instance() { return static_cast<T*>(_instance.Get()); }

protected:
    /// A subclass that overrides this calls it first, and goes on only when `Instance() == this`.
    void OnCreate() override {
        if (_instance) {
            SetEnabled(false);
            Destroy(this);
            return;
        }
        _instance = this;
        Scenes::KeepAcrossScenes(GetNode());
    }

private:
    static inline Ref<Component> _instance;
};

namespace Singletons {

/// The same, with a set-up hook that only the registered one gets.
template <class T>
class SingletonComponent : public SingletonComponentAsync<T> {
protected:
    virtual void Initialize() {}

    void OnCreate() override {
        SingletonComponentAsync<T>::OnCreate();
        if (this->Instance() == this) Initialize();
    }
};

}  // namespace Singletons

/// A plain object that is made on first access, with its public default constructor, and ends with the application.
template <class T>
class Singleton : public Tracked {
public:
    virtual ~Singleton() = default;

    static T& Instance() {
        T& instance = Service<T>();
        Singleton& base = instance;
        if (!std::exchange(base._isInitialized, true)) base.Initialize();
        return instance;
    }

protected:
    /// Runs once, when `Instance` already gives this object.
    virtual void Initialize() {}

private:
    bool _isInitialized = false;
};

/// Keeps its node across scenes. A later node that has one is destroyed whole.
class SingletonInScenes : public Component {
    QUARN_OBJECT(SingletonInScenes, Component)

protected:
    void OnCreate() override;
};

class IRoutineHandler {
public:
    virtual ~IRoutineHandler() = default;
    virtual RoutineHandle StartRoutine(Routine routine) = 0;
};

/// Hosts routines for code that is no component.
class RoutineHandler : public SingletonComponent<RoutineHandler>, public IRoutineHandler {
    QUARN_OBJECT(RoutineHandler, SingletonComponent<RoutineHandler>)

public:
    RoutineHandle StartRoutine(Routine routine) override { return Component::StartRoutine(std::move(routine)); }
};

}  // namespace Quarn::Corvane

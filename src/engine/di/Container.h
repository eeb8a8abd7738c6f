#pragma once
// A small dependency-injection container.
//
//   DiContainer c;
//   c.Bind<IThing>().To<Thing>().AsTransient();     // a new Thing per Resolve
//   c.BindFactory<ICharacter>().FromTemplate("Bot"); // Create(): a new copy of the template
//   auto thing = c.Resolve<IThing>();                // unbound: throws "Unable to resolve 'IThing'"
//   auto* bot = c.ResolveFactory<ICharacter>()->Create();
//
// Scenes get their container from a SceneContext (SceneContext.h), whose installers bind into
// it before any other Awake of that scene runs. A binding made again replaces the earlier one.
#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/Exceptions.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/TypeRegistry.h"

namespace engine::di {

// Makes a T by copying a template object and returning its T component.
template <class T>
class PlaceholderFactory {
public:
    explicit PlaceholderFactory(std::function<T*()> make) : make_(std::move(make)) {}
    T* Create() { return make_(); }

private:
    std::function<T*()> make_;
};

class DiContainer {
public:
    class ZenjectException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    template <class I>
    class TypeBinding {
    public:
        TypeBinding(DiContainer* c) : c_(c) {}
        template <class T>
        TypeBinding& To() {
            static_assert(std::is_base_of_v<I, T> || std::is_same_v<I, T>, "To<T>: T must implement I");
            make_ = [] { return std::shared_ptr<I>(std::make_shared<T>()); };
            return *this;
        }
        // A new instance per Resolve.
        void AsTransient() {
            if (!make_) {
                if constexpr (std::is_abstract_v<I>) throw ZenjectException("Bind<I>() of an interface needs To<T>()");
                else To<I>();
            }
            c_->types_[typeid(I)] = [m = make_] { return std::shared_ptr<void>(m()); };
        }

    private:
        DiContainer* c_;
        std::function<std::shared_ptr<I>()> make_;
    };

    template <class T>
    class FactoryBinding {
    public:
        FactoryBinding(DiContainer* c) : c_(c) {}
        // Create() instantiates the named template and returns its T component (null, with an
        // error, when the copy has none).
        void FromTemplate(std::string templateName) {
            auto factory = std::make_shared<PlaceholderFactory<T>>([name = std::move(templateName)]() -> T* {
                GameObject* go = Instantiate(Template(name));
                T* t = go ? go->GetComponent<T>() : nullptr;
                if (!t) Debug::LogError("Factory template '" + name + "' has no " + TypeRegistry::Demangle(typeid(T)));
                return t;
            });
            c_->factories_[typeid(T)] = factory;
        }

    private:
        DiContainer* c_;
    };

    template <class I>
    TypeBinding<I> Bind() {
        return TypeBinding<I>(this);
    }
    template <class T>
    FactoryBinding<T> BindFactory() {
        return FactoryBinding<T>(this);
    }

    template <class I>
    std::shared_ptr<I> Resolve() const {
        auto it = types_.find(typeid(I));
        if (it == types_.end()) throw ZenjectException(Unresolved<I>());
        return std::static_pointer_cast<I>(it->second());
    }
    template <class T>
    std::shared_ptr<PlaceholderFactory<T>> ResolveFactory() const {
        auto it = factories_.find(typeid(T));
        if (it == factories_.end()) throw ZenjectException(Unresolved<PlaceholderFactory<T>>());
        return std::static_pointer_cast<PlaceholderFactory<T>>(it->second);
    }
    template <class I>
    bool HasBinding() const {
        return types_.count(typeid(I)) != 0;
    }

private:
    template <class T>
    static std::string Unresolved() {
        // Type names without their namespaces: "PlaceholderFactory<ICharacter>".
        std::string full = TypeRegistry::Demangle(typeid(T)), name;
        for (size_t at; (at = full.find("(anonymous namespace)::")) != std::string::npos;) full.erase(at, 23);
        size_t word = 0;
        for (size_t i = 0; i <= full.size(); ++i) {
            if (i < full.size() && (std::isalnum(static_cast<unsigned char>(full[i])) || full[i] == '_' || full[i] == ':'))
                continue;
            std::string part = full.substr(word, i - word);
            size_t colon = part.rfind("::");
            name += colon == std::string::npos ? part : part.substr(colon + 2);
            if (i < full.size()) name += full[i];
            word = i + 1;
        }
        return "Unable to resolve '" + name + "'";
    }
    std::map<std::type_index, std::function<std::shared_ptr<void>()>> types_;
    std::map<std::type_index, std::shared_ptr<void>> factories_;
};

}  // namespace engine::di

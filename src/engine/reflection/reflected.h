#pragma once

#include <memory>

#include "engine/core/ref.h"
#include "engine/reflection/enum.h"

// Headers include this file to declare a described class; the .cpp includes describe.h to describe it.

namespace Quarn {

class TypeInfo;
template <class T>
class TypeBuilder;

/// The root of the classes that know their type at run time. A described base class comes first in the list of
/// bases; interfaces follow it.
class Reflected : public Tracked {
public:
    using Self = Reflected;

    Reflected() = default;
    Reflected(const Reflected&) = default;
    Reflected& operator=(const Reflected&) = default;
    virtual ~Reflected() = default;

    static const TypeInfo& StaticType();
    virtual const TypeInfo& GetType() const;
};

}  // namespace Quarn

#define QUARN_DETAIL_DECLARE(Class, BaseClass)    \
public:                                           \
    using Self = Class;                           \
    using Base = BaseClass;                       \
    static const ::Quarn::TypeInfo& StaticType(); \
    static void Describe(::Quarn::TypeBuilder<Class>& type);

/// Opens a class derived from `Component`, `Asset` or another described class. Members that follow are private.
#define QUARN_OBJECT(Class, BaseClass)                 \
    QUARN_DETAIL_DECLARE(Class, BaseClass)             \
    const ::Quarn::TypeInfo& GetType() const override; \
                                                       \
private:

/// Opens a struct derived from `Record`. Members that follow are public.
#define QUARN_RECORD(Class, BaseClass) \
    QUARN_OBJECT(Class, BaseClass)     \
public:

/// Opens a plain struct without virtual methods, which stays an aggregate. Members that follow are public.
#define QUARN_VALUE(Class) QUARN_DETAIL_DECLARE(Class, void)

namespace Quarn {

/// The base of plain data that is shared by `std::shared_ptr` or has subclasses: game data, profile entries,
/// navigation state, behaviours held inside an asset.
class Record : public Reflected, public std::enable_shared_from_this<Record> {
    QUARN_OBJECT(Record, Reflected)
};

/// The `std::shared_ptr` that owns a record.
template <class T>
std::shared_ptr<T> Shared(T* record) {
    return record ? std::shared_ptr<T>(record->shared_from_this(), record) : nullptr;
}

}  // namespace Quarn

#pragma once

#include <QBindable>
#include <QBindingStorage>
#include <QObject>
#include <QProperty>

// Qt 6.4 keeps the binding data of an object's bindable properties in one
// table per object, made on first use (a binding set, an observer added, a
// read inside a binding) and grown as more are used. A growth after
// observers exist leaves some of them linked to the old table: notifying or
// observing a property later reads freed memory and crashes now and then
// (a store whose price list arrived, a store made again after a sign-in).
// Every property's entry is therefore made while the object is being built,
// before anything observes it, and the table never grows afterwards.
// TAVRINOR_OBSERVABLE does it for its own member; a class that declares a
// Q_OBJECT_BINDABLE_PROPERTY itself writes TAVRINOR_EAGER_BINDING_DATA(m_member)
// after it.
namespace observable_detail {
struct EagerBindingData {
    EagerBindingData(QObject *owner, QUntypedPropertyData *property) {
        qGetBindingStorage(owner)->bindingData(property, true);
    }
};
}  // namespace observable_detail

#define TAVRINOR_EAGER_BINDING_DATA(member) \
    ::observable_detail::EagerBindingData member##BindingData { this, &member }

// One row per store observable instead of four places. Inside a QObject
// class, in its private part:
//
//     TAVRINOR_OBSERVABLE(ProxyStore, bool, isGuest)
//     TAVRINOR_OBSERVABLE(ProxyStore, StateProxy, stateProxy, StateProxy::disabled)
//
// gives the class, for `name` of type `Type`:
//   - Q_PROPERTY(Type name READ name NOTIFY nameChanged BINDABLE nameBindable), readable from QML;
//   - the getter `Type name() const`;
//   - the bindable `QBindable<Type> nameBindable()` (setBinding for computed values, binding from other objects);
//   - the change signal `void nameChanged()`;
//   - the member `m_name`, a Q_OBJECT_BINDABLE_PROPERTY that emits nameChanged; the store writes it with
//     `m_name = value` (inside a PropertyUpdateGroup when several change together) or gives it a binding.
// The optional last arguments initialise the value (`Type{...}`); without them it is `Type{}`.
//
// TAVRINOR_OBSERVABLE_CPP gives all that but the Q_PROPERTY: for values QML cannot read as they are
// (a struct, a hash, an optional) or reads in another form through a Q_PROPERTY written next to it
// (`Q_PROPERTY(int typeProxy READ typeProxyIndex NOTIFY typeProxyChanged)`).
//
// Both leave the class in its private part. moc sees what they declare because it expands the
// macros of the headers it can reach on the target's include path (this one is); a macro that moc
// could not expand would leave the signals undefined, and the link would fail. A type with a comma
// in it (QHash<K, V>) needs an alias first: the preprocessor splits arguments at commas.
#define TAVRINOR_OBSERVABLE(Class, Type, name, ...)                              \
public:                                                                          \
    Q_PROPERTY(Type name READ name NOTIFY name##Changed BINDABLE name##Bindable) \
    TAVRINOR_OBSERVABLE_CPP(Class, Type, name, __VA_ARGS__)

#define TAVRINOR_OBSERVABLE_CPP(Class, Type, name, ...)                                                   \
public:                                                                                                   \
    Type name() const { return m_##name.value(); }                                                        \
    QBindable<Type> name##Bindable() { return QBindable<Type>(&m_##name); }                               \
    Q_SIGNAL void name##Changed();                                                                        \
                                                                                                          \
private:                                                                                                  \
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(Class, Type, m_##name, Type{__VA_ARGS__}, &Class::name##Changed) \
    TAVRINOR_EAGER_BINDING_DATA(m_##name);

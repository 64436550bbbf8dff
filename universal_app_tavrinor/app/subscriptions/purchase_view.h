#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class ListModelBase;
class SubscriptionsStore;

// The Buy and Orders tabs' rules for QML (PurchaseRules, OrderCard): the
// groups are read from the store, the countries from the directory's list
// model; amounts come as their text. Everything a binding must follow is an
// argument (the language, the MTProto amount, the list's count): a value
// read beside a call, not passed to it, would not be followed.
class PurchaseView : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(PurchaseRules)
    QML_SINGLETON
public:
    explicit PurchaseView(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE static QString amountText(double amount);
    // The day word for `days` in `language` (Tr.language; "day" for 1 and 21).
    Q_INVOKABLE static QString dayWord(int days, const QString &language);
    // A card's price of one proxy for the group at `index`; the MTProto
    // group's card shows `mtProxyAmount` (the store's server price).
    Q_INVOKABLE static double cardPrice(SubscriptionsStore *store, int index, double mtProxyAmount);
    // The group's first period; 0 when it has none.
    Q_INVOKABLE static int firstPeriod(SubscriptionsStore *store, int index);
    Q_INVOKABLE static bool isBalanceBelowTotal(double balance, double total);
    // The directory's countries (a list model of CountryModel): each row's
    // letter. `rowCount` is the list's count, passed so that a binding
    // follows the list.
    Q_INVOKABLE static QStringList groupLetters(ListModelBase *countries, int rowCount);
    // An order's kind as a SubscriptionType index.
    Q_INVOKABLE static int orderKind(int ipType, int ipVersion);
    // "dd.MM.yyyy HH:mm" in the date's own zone.
    Q_INVOKABLE static QString orderDate(const QString &date);
    Q_INVOKABLE static QString orderDays(const QString &createDate, const QString &earliestDateEnd);
    // "" when nothing is left or the date cannot be read; in `language`
    // (Tr.language) as of now.
    Q_INVOKABLE static QString orderRemaining(const QString &earliestDateEnd, const QString &language);
};

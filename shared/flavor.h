#pragma once

#include <QString>
#include <optional>

enum class Flavor { develop, production };

QString flavorName(Flavor flavor);                          // "develop" / "production"
std::optional<Flavor> flavorFromName(const QString &name);  // exact comparison
QString flavorText(Flavor flavor);                          // "Flavor.develop"

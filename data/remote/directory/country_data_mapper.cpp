/*
 * Copies each optional text of CountryData into CountryModel, an absent one as an empty QString.
 */
#include "data/remote/directory/country_data_mapper.h"

CountryModel CountryDataMapper::toModel(const CountryData &data) {
    return CountryModel{
        .code = data.code.value_or(QString()),
        .nameEn = data.nameEn.value_or(QString()),
        .nameRu = data.nameRu.value_or(QString()),
        .nameLocal = data.nameLocal.value_or(QString()),
        .flagUrl = data.flagUrl.value_or(QString()),
    };
}

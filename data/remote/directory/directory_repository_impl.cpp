/*
 * Keeps only the remote source, to which every fetch is forwarded.
 */
#include "data/remote/directory/directory_repository_impl.h"

DirectoryRepositoryImpl::DirectoryRepositoryImpl(std::shared_ptr<DirectoryDataSource> remote,
                                                 const std::shared_ptr<DirectoryMockDataSource> & /*mock*/)
    : m_remote(std::move(remote)) {}

/*
 * Loads the network module when first needed and builds a client from its one factory entry point.
 * ensure fills an empty pointer with such a client and leaves a client that is already there
 * untouched.
 */
#include "platform/HttpClient.h"

#include "platform/ModuleLibrary.h"

namespace orlavo {

Result<std::unique_ptr<HttpClient>> HttpClient::create() {
  const auto entries = modules::load(QString::fromLatin1(modules::kNetwork), "ORLAVO_NETWORK_MODULE",
                                     {"orlavo_network_create"});
  if (!entries)
    return entries.error();
  using CreateFn = HttpClient *(*)();
  return std::unique_ptr<HttpClient>(reinterpret_cast<CreateFn>(entries.value().first())());
}

Status HttpClient::ensure(std::unique_ptr<HttpClient> &client) {
  if (client)
    return {};
  Result<std::unique_ptr<HttpClient>> made = create();
  if (!made)
    return made.error();
  client = std::move(made).value();
  return {};
}

} // namespace orlavo

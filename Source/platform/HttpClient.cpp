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

} // namespace orlavo

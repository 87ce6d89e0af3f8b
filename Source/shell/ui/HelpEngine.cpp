/*
 * Creates the help engine from a module loaded at call time. modules::load resolves the single
 * factory entry, which is then called with the collection file and the parent.
 */
#include "shell/ui/HelpEngine.h"

#include "platform/ModuleLibrary.h"

namespace orlavo {

Result<HelpEngine *> HelpEngine::create(const QString &collectionFile, QObject *parent) {
  const auto entries = modules::load(QString::fromLatin1(modules::kHelpEngine), "ORLAVO_HELP_MODULE",
                                     {"orlavo_help_engine_create"});
  if (!entries)
    return entries.error();
  using CreateFn = HelpEngine *(*)(const QString &, QObject *);
  return reinterpret_cast<CreateFn>(entries.value().first())(collectionFile, parent);
}

} // namespace orlavo

/*
 * Builds the voice box's catalogue from both engine generations. Names are gathered per generation
 * with their suffixes and wrapped into entries that carry a kind and an index within that
 * generation. The entries are then joined in the chosen order and may be sorted by locale. A
 * selection is remembered as kind plus index, so it survives a rebuild that moves entries.
 */
#include "speech/VoiceCatalogue.h"

#include "platform/SpVoice.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace orlavo {

QStringList GetSapi4VoiceNames(Sapi4ModeSource *speech, int naming, const QString &suffix) {
  QStringList names;
  if (!speech)
    return names;
  const QStringList modes = speech->modeNames();
  for (const QString &mode : modes) {
    // A mode's speaker is readable only after selecting it, so the source ends with the last mode
    // selected.
    speech->selectEngine(mode);
    const QString speaker = speech->speakerName();
    QString name;
    switch (naming) {
    case kNameMode:
      name = mode;
      break;
    case kNameSpeaker:
      name = speaker;
      break;
    default:
      // kNameShorter and any unknown value take the shorter name; on equal length the mode name
      // wins.
      name = speaker.size() < mode.size() ? speaker : mode;
      break;
    }
    names.append(name + suffix);
  }
  return names;
}

QStringList GetSapi5VoiceNames(const SpVoice *voice, const QString &suffix) {
  QStringList names;
  if (!voice)
    return names;
  const QList<SpVoiceToken> tokens = voice->GetVoices();
  names.reserve(tokens.size());
  for (const SpVoiceToken &token : tokens)
    names.append(token.GetDescription() + suffix);
  return names;
}

void sortVoicesAlphabetically(TVoicesList &list, const QLocale &locale) {
  QCollator collator{locale};
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::stable_sort(list.begin(), list.end(), [&collator](const TVoiceListItem &a, const TVoiceListItem &b) {
    return collator.compare(a.Name, b.Name) < 0;
  });
}

TVoicesList BuildVoicesList(int filter, int order, const SpVoice *voice, Sapi4ModeSource *speech,
                            int sapi4Naming, const QString &sapi4Suffix, const QString &sapi5Suffix) {
  QStringList sapi4Names;
  QStringList sapi5Names;
  // A filter value outside the three kinds builds neither list, giving an empty catalogue.
  if (filter == kFilterSapi4Only || filter == kFilterAll)
    sapi4Names = GetSapi4VoiceNames(speech, sapi4Naming, sapi4Suffix);
  if (filter == kFilterSapi5Only || filter == kFilterAll)
    sapi5Names = GetSapi5VoiceNames(voice, sapi5Suffix);

  TVoicesList sapi4;
  TVoicesList sapi5;
  // Index is the position in the generation's own list, taken before joining or sorting, so it
  // keeps naming the same mode or token.
  for (int i = 0; i < sapi4Names.size(); ++i)
    sapi4.append(TVoiceListItem{sapi4Names[i], kSapi4, i});
  for (int i = 0; i < sapi5Names.size(); ++i)
    sapi5.append(TVoiceListItem{sapi5Names[i], kSapi5, i});

  TVoicesList list;
  // Alphabetical sorting starts from generation-4-first order, which the stable sort keeps among
  // equal names.
  if (order == kOrderSapi5First) {
    list = sapi5 + sapi4;
  } else {
    list = sapi4 + sapi5;
    if (order == kOrderAlphabetical)
      sortVoicesAlphabetically(list);
  }
  return list;
}

std::optional<VoiceSelectionKey> rememberSelection(const TVoicesList &list, int selected) {
  if (selected < 0 || selected >= list.size())
    return std::nullopt;
  return VoiceSelectionKey{list[selected].Kind, list[selected].Index};
}

int restoredSelection(const TVoicesList &list, const std::optional<VoiceSelectionKey> &key) {
  if (list.isEmpty())
    return -1;
  if (key) {
    for (int i = 0; i < list.size(); ++i) {
      if (list[i].Kind == key->kind && list[i].Index == key->index)
        return i;
    }
  }
  return 0;
}

} // namespace orlavo

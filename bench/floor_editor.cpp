// The floor the program's start, opening and reading are measured against: the least a
// Qt program can do for the same result. It reads a UTF-8 file into a plain QTextEdit in
// a QMainWindow (setPlainText before show), and prints "SHOWN" on standard error when
// the editor's first paint is done. With --speak it then has eSpeak NG say the text's
// first words and prints "SOUND" when the first sound comes out of the library. With
// --synth-cpu SECONDS it only synthesises that much sound of the file's text and prints
// "CPU <seconds>", the processor time the library took.
#include <espeak-ng/speak_lib.h>

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QMainWindow>
#include <QTextEdit>
#include <QTimer>

#include <cstdio>
#include <cstring>

#include <sys/resource.h>

namespace {

bool g_soundReported = false;
double g_synthSeconds = 0;

int reportFirstSound(short *wav, int count, espeak_EVENT *) {
  if (wav && count > 0 && !g_soundReported) {
    g_soundReported = true;
    std::fputs("SOUND\n", stderr);
    std::fflush(stderr);
  }
  return 1; // the first sound is all this mode wants
}

int countSound(short *, int count, espeak_EVENT *) {
  g_synthSeconds += count / 22050.0;
  return 0;
}

double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void speak(const QByteArray &utf8, t_espeak_callback *callback) {
  espeak_SetSynthCallback(callback);
  espeak_SetVoiceByName("en");
  espeak_Synth(utf8.constData(), std::size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
               nullptr);
}

class FirstPaint : public QObject {
public:
  explicit FirstPaint(bool speakAfter, QString text) : m_speak(speakAfter), m_text(std::move(text)) {}
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::Paint && !m_done) {
      m_done = true;
      QTimer::singleShot(0, [this] { shown(); });
    }
    return QObject::eventFilter(watched, event);
  }

private:
  void shown() {
    std::fputs("SHOWN\n", stderr);
    std::fflush(stderr);
    if (m_speak) {
      espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
      speak(m_text.left(200).toUtf8(), &reportFirstSound);
    }
    QApplication::quit();
  }
  bool m_speak;
  QString m_text;
  bool m_done = false;
};

} // namespace

int main(int argc, char **argv) {
  if (argc >= 4 && std::strcmp(argv[1], "--synth-cpu") == 0) {
    const double wanted = std::atof(argv[2]);
    QFile f(QString::fromLocal8Bit(argv[3]));
    if (!f.open(QIODevice::ReadOnly))
      return 1;
    const QByteArray text = f.readAll();
    espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
    const double before = cpuSeconds();
    qsizetype at = 0;
    while (g_synthSeconds < wanted && at < text.size()) {
      const QByteArray piece = text.mid(at, 2000);
      at += piece.size();
      speak(piece, &countSound);
    }
    std::fprintf(stderr, "CPU %.6f %.6f\n", cpuSeconds() - before, g_synthSeconds);
    return 0;
  }
  const bool speakAfter = argc >= 3 && std::strcmp(argv[1], "--speak") == 0;
  QApplication app(argc, argv);
  QFile f(QString::fromLocal8Bit(argv[argc - 1]));
  if (argc < 2 || !f.open(QIODevice::ReadOnly))
    return 1;
  const QString text = QString::fromUtf8(f.readAll());
  QMainWindow window;
  auto *edit = new QTextEdit(&window);
  window.setCentralWidget(edit);
  edit->setPlainText(text);
  FirstPaint firstPaint(speakAfter, text);
  edit->viewport()->installEventFilter(&firstPaint);
  window.resize(800, 600);
  window.show();
  return QApplication::exec();
}

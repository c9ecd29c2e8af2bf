// An image plugin that claims the "bmp" format and reads nothing (Qt then reads the file
// itself): the secure start's test places it where Qt must not look and sees whether the
// game loaded it.
#include <QImageIOPlugin>

class MarkerPlugin : public QImageIOPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QImageIOHandlerFactoryInterface_iid FILE "marker_plugin.json")

 public:
  Capabilities capabilities(QIODevice*, const QByteArray&) const override { return {}; }
  QImageIOHandler* create(QIODevice*, const QByteArray&) const override { return nullptr; }
};

#include "marker_plugin.moc"

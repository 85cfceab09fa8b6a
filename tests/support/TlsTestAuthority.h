#pragma once
// A throwaway certificate authority for TLS tests on loopback.
//
// The constructor runs the openssl command-line tool in a temporary folder to
// make a CA (key + self-signed certificate) and a server certificate for
// "localhost" / 127.0.0.1 / ::1 signed by it, then adds the CA to
// QSslConfiguration::defaultConfiguration() so that every Qt client of the
// process trusts the server without ignoring a single TLS error. The
// destructor restores the CA list it found and removes the files.
//
//   TlsTestAuthority tls;
//   QVERIFY2(tls.isValid(), qPrintable(tls.errorText()));
//   QSslServer server;
//   server.setSslConfiguration(tls.serverConfiguration());
//   server.listen(QHostAddress::LocalHost);
//
// A client that should NOT trust the server (a refused-certificate test) can
// call tls.untrust() before it connects.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class TlsTestAuthority
{
  public:
    TlsTestAuthority()
    {
        m_previousCas = QSslConfiguration::defaultConfiguration().caCertificates();
        if (!m_dir.isValid()) {
            m_error = QStringLiteral("no temporary folder");
            return;
        }
        if (!QSslSocket::supportsSsl()) {
            m_error = QStringLiteral("Qt has no TLS backend");
            return;
        }
        writeFile(QStringLiteral("server.ext"), "basicConstraints=CA:FALSE\n"
                                                "keyUsage=digitalSignature,keyEncipherment\n"
                                                "extendedKeyUsage=serverAuth\n"
                                                "subjectAltName=DNS:localhost,IP:127.0.0.1,IP:::1\n");
        const bool made =
            run({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-sha256", "-days", "2", "-subj",
                 "/CN=Orvalon3 throwaway test CA", "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
                 "keyUsage=critical,keyCertSign,cRLSign", "-keyout", path("ca.key"), "-out",
                 path("ca.pem")}) &&
            run({"req", "-newkey", "rsa:2048", "-nodes", "-sha256", "-subj", "/CN=localhost", "-keyout",
                 path("server.key"), "-out", path("server.csr")}) &&
            run({"x509", "-req", "-in", path("server.csr"), "-CA", path("ca.pem"), "-CAkey", path("ca.key"),
                 "-CAcreateserial", "-days", "2", "-sha256", "-extfile", path("server.ext"), "-out",
                 path("server.pem")});
        if (!made)
            return;
        m_ca = QSslCertificate::fromPath(path("ca.pem"));
        m_chain = QSslCertificate::fromPath(path("server.pem"));
        QFile keyFile(path("server.key"));
        if (keyFile.open(QIODevice::ReadOnly))
            m_key = QSslKey(keyFile.readAll(), QSsl::Rsa, QSsl::Pem);
        if (m_ca.isEmpty() || m_chain.isEmpty() || m_key.isNull()) {
            m_error = QStringLiteral("openssl made files Qt cannot read");
            return;
        }
        trust();
        m_valid = true;
    }

    ~TlsTestAuthority()
    {
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setCaCertificates(m_previousCas);
        QSslConfiguration::setDefaultConfiguration(config);
    }

    TlsTestAuthority(const TlsTestAuthority &) = delete;
    TlsTestAuthority &operator=(const TlsTestAuthority &) = delete;

    bool isValid() const { return m_valid; }
    QString errorText() const { return m_error; }

    // Paths of the PEM files: the CA certificate, the server certificate and
    // the server's unencrypted private key (for peers outside Qt).
    QString caCertificatePath() const { return path("ca.pem"); }
    QString serverCertificatePath() const { return path("server.pem"); }
    QString serverKeyPath() const { return path("server.key"); }

    QList<QSslCertificate> caCertificates() const { return m_ca; }
    QSslCertificate serverCertificate() const { return m_chain.value(0); }
    QSslKey serverKey() const { return m_key; }

    // A configuration for a QSslServer / QSslSocket in server mode.
    QSslConfiguration serverConfiguration() const
    {
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setLocalCertificateChain(m_chain);
        config.setPrivateKey(m_key);
        config.setPeerVerifyMode(QSslSocket::VerifyNone); // clients bring no certificate
        return config;
    }

    // Adds the CA to the default configuration (the constructor does it).
    void trust()
    {
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        QList<QSslCertificate> cas = m_previousCas;
        cas += m_ca;
        config.setCaCertificates(cas);
        QSslConfiguration::setDefaultConfiguration(config);
    }
    // Restores the CA list found at construction: clients refuse the server.
    void untrust()
    {
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setCaCertificates(m_previousCas);
        QSslConfiguration::setDefaultConfiguration(config);
    }

  private:
    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    void writeFile(const QString &name, const QByteArray &text)
    {
        QFile file(m_dir.filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
    }

    bool run(const QStringList &arguments)
    {
        QProcess openssl;
        openssl.setWorkingDirectory(m_dir.path());
        openssl.setProcessChannelMode(QProcess::MergedChannels);
        openssl.start(QStringLiteral("openssl"), arguments);
        if (!openssl.waitForFinished(60000) || openssl.exitStatus() != QProcess::NormalExit ||
            openssl.exitCode() != 0) {
            m_error = QStringLiteral("openssl %1 failed: %2")
                          .arg(arguments.value(0), QString::fromLocal8Bit(openssl.readAll()));
            return false;
        }
        return true;
    }

    QTemporaryDir m_dir;
    QList<QSslCertificate> m_previousCas;
    QList<QSslCertificate> m_ca;
    QList<QSslCertificate> m_chain;
    QSslKey m_key;
    QString m_error;
    bool m_valid = false;
};

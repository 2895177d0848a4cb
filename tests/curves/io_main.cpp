// The serial port layer uses socket notifiers, which want an application
// object on the main thread; the transfer tests talk to a real terminal.
#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "config/app_motion.h"

#include "config/motion_policy.h"

AppMotion::AppMotion(QObject *parent) : QObject(parent)
{
    connect(&MotionPolicy::instance(), &MotionPolicy::reduceMotionChanged, this, &AppMotion::changed);
}

bool AppMotion::reduced() const { return MotionPolicy::reduceMotion(); }

int AppMotion::duration(int ms) const { return MotionPolicy::duration(ms); }

#pragma once
// Choice of the sky-survey pictures and Gaia tiles fetched around the view
// centre: whole-degree positions (J2000), random moves from the rounded
// centre, the file names, and the test against the centre at tiny fields.
#include <QRandomGenerator>
#include <QString>

// Rounds to the nearest whole number, halves away from zero.
double RoundHalfAway(double value);

// bounded(n): (32-bit draw x n) >> 32, from 0 to n - 1.
quint32 BoundedDraw(QRandomGenerator &random, quint32 n);

// One sky-survey attempt moves the candidate (whole degrees, cumulatively):
// with probability 1/2 by RA -5..+5 and Dec -3..+2, else by -1..+1 each.
void MoveSurveyCandidate(QRandomGenerator &random, double &raDeg, double &decDeg);
// One Gaia attempt: with probability 3/16 by -1..+1 each, else RA -5..+5 and Dec -3..+2.
void MoveGaiaCandidate(QRandomGenerator &random, double &raDeg, double &decDeg);

// "RRRmm+DDmm": whole RA degrees in 3 digits and the fraction in arcminutes,
// the sign of the declination ("-" below 0), whole |Dec| degrees and arcminutes.
// A moved RA outside 0..360 is named after its value brought into [0, 360).
QString SkyTileName(double raDeg, double decDeg);

// Distance (rad) between two sky positions given in degrees: the RA
// difference folded into [0, pi] and the Dec difference, combined Euclidean.
double CentreDistance(double raDeg, double decDeg, double centreRaDeg, double centreDecDeg);

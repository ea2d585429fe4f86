// The optimiser's working variables, shared by the plan set-up, the matrix
// inversion, the efficient sets, the optimum portfolios and the models.
// Matrices are [row][column], numbered from 1.
#pragma once

namespace qv::optimiser {

struct PlanState {
  // Read back from the client files.
  int n = 0;
  int n1 = 0;
  char a_str[13][6] = {};
  float retin[13] = {};
  float devin[13] = {};
  char covar[60][10] = {};

  // Set-up.
  float b[3][13] = {};
  float b1[13][3] = {};
  float z[13][13] = {};
  float p1[13][13] = {};
  float p[13][13] = {};
  float v[13][13] = {};  // the covariance matrix before inversion, for portfolio risk
  float c1[13][3] = {};
  float c[13][3] = {};
  float t[3] = {};
  float x_int = 0;

  // Efficient sets and optimum portfolios.
  float m1[13] = {};
  float m2[13] = {};
  float m3 = 0, m4 = 0;
  float vr = 0;
  float retrisk[11] = {};
  float x[13] = {};
  float devport[11] = {};
  float porbeta[11] = {};
  float optport[11][11] = {};

  // Money market and models.
  char mmport[8] = {};
  char mmpcnt[8] = {};
  char sppcnt[8] = {};
  char tblcnt[8] = {};
  float cumport[11][11] = {};
  float xnewret[11] = {};
  float oldrprem = 0;
};

}  // namespace qv::optimiser

// Element table of unit Genel: one record per element, indexed by atomic number - 1.
// Facts follow current handbooks (CRC, IUPAC); the Blue Obelisk data (bodr) served as a start and are
// out of date in places. Masses in amu (a mass number in parentheses for elements without a natural
// isotopic composition); temperatures in degrees Celsius with Kelvin and Fahrenheit (carbon and arsenic
// sublime, so their melting points are triple points under pressure); densities at room temperature
// (gases at 0 °C and 1 atm); neutrons of the most abundant natural isotope, else of the mass number shown.
#include "app/Genel.h"

// Row n - 1 holds atomic number n, so the rows must stay in order: DetayDoldur accepts 1 to 116,
// reads ElementTablosu[t - 1] and shows fourteen fields through QString::fromUtf8, never Bos1 or
// Bos2. SinifDetayYaz compares Sinifi against nine class keys as exact strings. Row 57's
// "Lantanitler (Nadir bulunuyor.)" matches one of them and fills the class box, while any other
// spelling, or an empty text, leaves that box empty. An initializer list with more than
// ElementSayisi rows does not compile.
const ElementKaydi ElementTablosu[ElementSayisi] = {
    // clang-format off
    // 1
    {"Hidrojen", "H", "1.00794 amu", "-259.14 °C (14.009985 °K, -434.45203 °F)", "-252.87 °C (20.280005 °K, -423.166 °F)", "1", "0", "Halojenler",
     "Hekzogonal", "0.08988 g/cm3", "1S1", "1766", "Henry Cavendish", "", "Maden, petrol ve gaz yataklarıından.", ""},
    // 2
    {"Helyum", "He", "4.002602 amu", "-272.2 °C (0.95 °K, -457.96 °F)", "-268.93 °C (4.216 °K, -452.074 °F)", "2", "2", "Soygazlar",
     "Hekzagonal", "0.0001785 g/cm3", "1s2", "1868", "P. J. Janssen, J. N. Lockyer", "", "", ""},
    // 3
    {"Lityum", "Li", "6.941 amu", "180.55 °C (453.7 °K, 356.99 °F)", "1341.85 °C (1615 °K, 2447.33 °F)", "3", "4", "Alkali Metaller",
     "Kübik", "0.534 g/cm3", "1s22s1", "1817", "J. A. Arfwedson", "", "", ""},
    // 4
    {"Berilyum", "Be", "9.012182 amu", "1286.85 °C (1560 °K, 2348.33 °F)", "2469 °C (2742.15 °K, 4476.2 °F)", "4", "5", "Toprak Alkali Metaller",
     "Hekzagonal", "1.848 g/cm3", "1s22s2", "1798", "L. N. Vauquelin", "", "", ""},
    // 5
    {"Bor", "B", "10.811 amu", "2076 °C (2349.15 °K, 3768.8 °F)", "4001.85 °C (4275 °K, 7235.33 °F)", "5", "6", "Ametaller",
     "Rhombohedral", "2.34 g/cm3", "1s22s2p1", "1808", "J. L. Gay-Lussac, L. J. Thénard", "", "", ""},
    // 6
    {"Karbon", "C", "12.0107 amu", "4489 °C (4762.15 °K, 8112.2 °F)", "3825 °C (4098.15 °K, 6917 °F)", "6", "6", "Ametaller",
     "Hekzagonal", "2.267 g/cm3", "1s22s2p2", "Antik Çağ", "Bilinmiyor", "", "", ""},
    // 7
    {"Azot", "N", "14.0067 amu", "-210 °C (63.15 °K, -346 °F)", "-195.81 °C (77.344 °K, -320.458 °F)", "7", "7", "Ametaller",
     "Hekzagonal", "0.0012506 g/cm3", "1s22s2p3", "1772", "Daniel Rutherford", "", "", ""},
    // 8
    {"Oksijen", "O", "15.9994 amu", "-218.35 °C (54.8 °K, -361.03 °F)", "-182.96 °C (90.188 °K, -297.328 °F)", "8", "8", "Ametaller",
     "Monoclinic", "0.001429 g/cm3", "1s22s2p4", "1774", "J. Priestley, C. W. Scheele", "", "", ""},
    // 9
    {"Flor", "F", "18.9984032 amu", "-219.6 °C (53.55 °K, -363.28 °F)", "-188.15 °C (85 °K, -306.67 °F)", "9", "10", "Halojenler",
     "Monoclinic", "0.001696 g/cm3", "1s22s2p5", "1886", "Henri Moissan", "", "", ""},
    // 10
    {"Neon", "Ne", "20.1797 amu", "-248.6 °C (24.55 °K, -415.48 °F)", "-246.05 °C (27.1 °K, -410.89 °F)", "10", "10", "Soygazlar",
     "Kübik", "0.0008999 g/cm3", "1s22s2p6", "1898", "W. Ramsay, M. W. Travers", "", "", ""},
    // 11
    {"Sodyum", "Na", "22.98977 amu", "97.85 °C (371 °K, 208.13 °F)", "882.85 °C (1156 °K, 1621.13 °F)", "11", "12", "Alkali Metaller",
     "Kübik", "0.971 g/cm3", "1s22s2p63s1", "1807", "Humphry Davy", "", "", ""},
    // 12
    {"Magnezyum", "Mg", "24.305 amu", "648.85 °C (922 °K, 1199.93 °F)", "1090 °C (1363.15 °K, 1994 °F)", "12", "12", "Toprak Alkali Metaller",
     "Hekzagonal", "1.738 g/cm3", "1s22s2p63s2", "1808", "Humphry Davy", "", "", ""},
    // 13
    {"Alüminyum", "Al", "26.981538 amu", "660.35 °C (933.5 °K, 1220.63 °F)", "2466.85 °C (2740 °K, 4472.33 °F)", "13", "14", "Diğer Metaller",
     "Kübik", "2.6989 g/cm3", "1s22s2p63s2p1", "1825", "H. C. Ørsted", "", "", ""},
    // 14
    {"Silisyum", "Si", "28.0855 amu", "1414 °C (1687.15 °K, 2577.2 °F)", "3265 °C (3538.15 °K, 5909 °F)", "14", "14", "Ametaller",
     "Kübik", "2.33 g/cm3", "1s22s2p63s2p2", "1823", "J. J. Berzelius", "", "", ""},
    // 15
    {"Fosfor", "P", "30.973761 amu", "44.15 °C (317.3 °K, 111.47 °F)", "279.85 °C (553 °K, 535.73 °F)", "15", "16", "Ametaller",
     "Kübik", "1.82 g/cm3", "1s22s2p63s2p3", "1669", "Hennig Brand", "", "", ""},
    // 16
    {"Kükürt", "S", "32.065 amu", "115.21 °C (388.36 °K, 239.378 °F)", "444.67 °C (717.82 °K, 832.406 °F)", "16", "16", "Ametaller",
     "Orthorhombic", "2.07 g/cm3", "1s22s2p63s2p4", "Antik Çağ", "Bilinmiyor", "", "", ""},
    // 17
    {"Klor", "Cl", "35.453 amu", "-100.98 °C (172.17 °K, -149.764 °F)", "-33.97 °C (239.18 °K, -29.146 °F)", "17", "18", "Halojenler",
     "Orthorhombic", "0.003214 g/cm3", "1s22s2p63s2p5", "1774", "C. W. Scheele", "", "", ""},
    // 18
    {"Argon", "Ar", "39.948 amu", "-189.2 °C (83.95 °K, -308.56 °F)", "-185.7 °C (87.45 °K, -302.26 °F)", "18", "22", "Soygazlar",
     "Kübik", "0.0017837 g/cm3", "1s22s2p63s2p6", "1894", "W. Ramsay, Lord Rayleigh", "", "", ""},
    // 19
    {"Potasyum", "K", "39.0983 amu", "63.65 °C (336.8 °K, 146.57 °F)", "759.85 °C (1033 °K, 1399.73 °F)", "19", "20", "Alkali Metaller",
     "Kübik", "0.862 g/cm3", "1s22s2p63s2p64s1", "1807", "Humphry Davy", "", "", ""},
    // 20
    {"Kalsiyum", "Ca", "40.078 amu", "842 °C (1115.15 °K, 1547.6 °F)", "1483.85 °C (1757 °K, 2702.93 °F)", "20", "20", "Toprak Alkali Metaller",
     "Kübik", "1.55 g/cm3", "1s22s2p63s2p64s2", "1808", "Humphry Davy", "", "", ""},
    // 21
    {"Skandiyum", "Sc", "44.95591 amu", "1540.85 °C (1814 °K, 2805.53 °F)", "2835.85 °C (3109 °K, 5136.53 °F)", "21", "24", "Geçiş Elementleri",
     "Hekzagonal", "2.989 g/cm3", "1s22s2p63s2p6d14s2", "1879", "L. F. Nilson", "", "", ""},
    // 22
    {"Titanyum", "Ti", "47.867 amu", "1668 °C (1941.15 °K, 3034.4 °F)", "3286.85 °C (3560 °K, 5948.33 °F)", "22", "26", "Geçiş Elementleri",
     "Hekzagonal", "4.54 g/cm3", "1s22s2p63s2p6d24s2", "1791", "William Gregor", "", "", ""},
    // 23
    {"Vanadyum", "V", "50.9415 amu", "1910 °C (2183.15 °K, 3470 °F)", "3407 °C (3680.15 °K, 6164.6 °F)", "23", "28", "Geçiş Elementleri",
     "Kübik", "6.11 g/cm3", "1s22s2p63s2p6d34s2", "1830", "N. G. Sefström", "", "", ""},
    // 24
    {"Krom", "Cr", "51.9961 amu", "1907 °C (2180.15 °K, 3464.6 °F)", "2671.85 °C (2945 °K, 4841.33 °F)", "24", "28", "Geçiş Elementleri",
     "Kübik", "7.19 g/cm3", "1s22s2p63s2p6d54s1", "1797", "L. N. Vauquelin", "", "", ""},
    // 25
    {"Mangan", "Mn", "54.938049 amu", "1244.85 °C (1518 °K, 2272.73 °F)", "2061 °C (2334.15 °K, 3741.8 °F)", "25", "30", "Geçiş Elementleri",
     "Kübik", "7.33 g/cm3", "1s22s2p63s2p6d54s2", "1774", "J. G. Gahn", "", "", ""},
    // 26
    {"Demir", "Fe", "55.845 amu", "1538 °C (1811.15 °K, 2800.4 °F)", "2861 °C (3134.15 °K, 5181.8 °F)", "26", "30", "Geçiş Elementleri",
     "Kübik", "7.874 g/cm3", "1s22s2p63s2p6d64s2", "Antik Çağ", "Bilinmiyor", "", "", ""},
    // 27
    {"Kobalt", "Co", "58.9332 amu", "1494.85 °C (1768 °K, 2722.73 °F)", "2927 °C (3200.15 °K, 5300.6 °F)", "27", "32", "Geçiş Elementleri",
     "Hekzagonal", "8.9 g/cm3", "1s22s2p63s2p6d74s2", "1735", "Georg Brandt", "", "", ""},
    // 28
    {"Nikel", "Ni", "58.6934 amu", "1452.85 °C (1726 °K, 2647.13 °F)", "2731.85 °C (3005 °K, 4949.33 °F)", "28", "30", "Geçiş Elementleri",
     "Kübik", "8.902 g/cm3", "1s22s2p63s2p6d84s2", "1751", "A. F. Cronstedt", "", "", ""},
    // 29
    {"Bakır", "Cu", "63.546 amu", "1083.45 °C (1356.6 °K, 1982.21 °F)", "2562 °C (2835.15 °K, 4643.6 °F)", "29", "34", "Geçiş Elementleri",
     "Kübik", "8.96 g/cm3", "1s22s2p63s2p6d104s1", "Antik Çağ", "Bilinmiyor", "", "", ""},
    // 30
    {"Çinko", "Zn", "65.38 amu", "419.58 °C (692.73 °K, 787.244 °F)", "906.85 °C (1180 °K, 1664.33 °F)", "30", "34", "Geçiş Elementleri",
     "Hekzagonal", "7.133 g/cm3", "1s22s2p63s2p6d104s2", "Çok eski zamanlardan beri biliniyor.", "Bilinmiyor", "", "", ""},
    // 31
    {"Galyum", "Ga", "69.723 amu", "29.77 °C (302.92 °K, 85.586 °F)", "2204.85 °C (2478 °K, 4000.73 °F)", "31", "38", "Diğer Metaller",
     "Orthorhombic", "5.904 g/cm3", "1s22s2p63s2p6d104s2p1", "1875", "P. E. Lecoq de Boisbaudran", "", "", ""},
    // 32
    {"Germanyum", "Ge", "72.630 amu", "938.35 °C (1211.5 °K, 1721.03 °F)", "2833.85 °C (3107 °K, 5132.93 °F)", "32", "42", "Diğer Metaller",
     "Kübik", "5.323 g/cm3", "1s22s2p63s2p6d104s2p2", "1886", "C. A. Winkler", "", "", ""},
    // 33
    {"Arsenik", "As", "74.9216 amu", "816.85 °C (1090 °K, 1502.33 °F)", "613.85 °C (887 °K, 1136.93 °F)", "33", "42", "Ametaller",
     "Rhombohedral", "5.73 g/cm3", "1s22s2p63s2p6d104s2p3", "Çok eski zamanlardan beri biliniyor.", "Bilinmiyor", "", "", ""},
    // 34
    {"Selenyum", "Se", "78.971 amu", "220.85 °C (494 °K, 429.53 °F)", "684.85 °C (958 °K, 1264.73 °F)", "34", "46", "Ametaller",
     "Hekzagonal", "4.79 g/cm3", "1s22s2p63s2p6d104s2p4", "1817", "J. J. Berzelius", "", "", ""},
    // 35
    {"Brom", "Br", "79.904 amu", "-7.2 °C (265.95 °K, 19.04 °F)", "58.7 °C (331.85 °K, 137.66 °F)", "35", "44", "Halojenler",
     "Orthorhombic", "3.12 g/cm3", "1s22s2p63s2p6d104s2p5", "1826", "A. J. Balard", "", "", ""},
    // 36
    {"Kripton", "Kr", "83.798 amu", "-157.15 °C (116 °K, -250.87 °F)", "-152.3 °C (120.85 °K, -242.14 °F)", "36", "48", "Soygazlar",
     "Kübik", "0.003733 g/cm3", "1s22s2p63s2p6d104s2p6", "1898", "W. Ramsay, M. W. Travers", "", "", ""},
    // 37
    {"Rubidyum", "Rb", "85.4678 amu", "39.48 °C (312.63 °K, 103.064 °F)", "687.85 °C (961 °K, 1270.13 °F)", "37", "48", "Alkali Metaller",
     "Kübik", "1.532 g/cm3", "1s22s2p63s2p6d104s2p65s1", "1861", "R. W. Bunsen, G. R. Kirchhoff", "", "", ""},
    // 38
    {"Stronsiyum", "Sr", "87.62 amu", "777 °C (1050.15 °K, 1430.6 °F)", "1377 °C (1650.15 °K, 2510.6 °F)", "38", "50", "Toprak Alkali Metaller",
     "Kübik", "2.64 g/cm3", "1s22s2p63s2p6d104s2p65s2", "1790", "A. Crawford", "", "", ""},
    // 39
    {"İtriyum", "Y", "88.90585 amu", "1521.85 °C (1795 °K, 2771.33 °F)", "3337.85 °C (3611 °K, 6040.13 °F)", "39", "50", "Geçiş Elementleri",
     "Hekzagonal", "4.469 g/cm3", "1s22s2p63s2p6d104s2p6d15s2", "1794", "Johan Gadolin", "", "", ""},
    // 40
    {"Zirkonyum", "Zr", "91.224 amu", "1854.85 °C (2128 °K, 3370.73 °F)", "4408.85 °C (4682 °K, 7967.93 °F)", "40", "50", "Geçiş Elementleri",
     "Hekzagonal", "6.506 g/cm3", "1s22s2p63s2p6d104s2p6d25s2", "1789", "M. H. Klaproth", "", "", ""},
    // 41
    {"Niyobyum", "Nb", "92.90638 amu", "2477 °C (2750.15 °K, 4490.6 °F)", "4741.85 °C (5015 °K, 8567.33 °F)", "41", "52", "Geçiş Elementleri",
     "Kübik", "8.57 g/cm3", "1s22s2p63s2p6d104s2p6d45s1", "1801", "Charles Hatchett", "", "", ""},
    // 42
    {"Molibden", "Mo", "95.95 amu", "2622.85 °C (2896 °K, 4753.13 °F)", "4638.85 °C (4912 °K, 8381.93 °F)", "42", "56", "Geçiş Elementleri",
     "Kübik", "10.22 g/cm3", "1s22s2p63s2p6d104s2p6d55s1", "1778", "C. W. Scheele", "", "", ""},
    // 43
    {"Teknesyum", "Tc", "(98.0) amu", "2157 °C (2430.15 °K, 3914.6 °F)", "4264.85 °C (4538 °K, 7708.73 °F)", "43", "55", "Geçiş Elementleri",
     "Hekzagonal", "11.5 g/cm3", "1s22s2p63s2p6d104s2p6d55s2", "1937", "C. Perrier, E. Segrè", "", "", ""},
    // 44
    {"Rutenyum", "Ru", "101.07 amu", "2334 °C (2607.15 °K, 4233.2 °F)", "4151.85 °C (4425 °K, 7505.33 °F)", "44", "58", "Geçiş Elementleri",
     "Hekzagonal", "12.41 g/cm3", "1s22s2p63s2p6d104s2p6d75s1", "1844", "K. K. Klaus", "", "", ""},
    // 45
    {"Rodyum", "Rh", "102.9055 amu", "1962.85 °C (2236 °K, 3565.13 °F)", "3696.85 °C (3970 °K, 6686.33 °F)", "45", "58", "Geçiş Elementleri",
     "Kübik", "12.41 g/cm3", "1s22s2p63s2p6d104s2p6d85s1", "1803", "W. H. Wollaston", "", "", ""},
    // 46
    {"Palladyum", "Pd", "106.42 amu", "1554.8 °C (1827.95 °K, 2830.64 °F)", "2963 °C (3236.15 °K, 5365.4 °F)", "46", "60", "Geçiş Elementleri",
     "Kübik", "12.02 g/cm3", "1s22s2p63s2p6d104s2p6d10", "1803", "W. H. Wollaston", "", "", ""},
    // 47
    {"Gümüş", "Ag", "107.8682 amu", "961.95 °C (1235.1 °K, 1763.51 °F)", "2162.85 °C (2436 °K, 3925.13 °F)", "47", "60", "Geçiş Elementleri",
     "Kübik", "10.5 g/cm3", "1s22s2p63s2p6d104s2p6d105s1", "Antik Çağ", "Bilinmiyor", "", "", ""},
    // 48
    {"Kadmiyum", "Cd", "112.411 amu", "321.11 °C (594.26 °K, 609.998 °F)", "766.85 °C (1040 °K, 1412.33 °F)", "48", "66", "Geçiş Elementleri",
     "Hekzagonal", "8.65 g/cm3", "1s22s2p63s2p6d104s2p6d105s2", "1817", "F. Stromeyer", "", "", ""},
    // 49
    {"İndiyum", "In", "114.818 amu", "156.63 °C (429.78 °K, 313.934 °F)", "2072 °C (2345.15 °K, 3761.6 °F)", "49", "66", "Diğer Metaller",
     "Tetragonal", "7.31 g/cm3", "1s22s2p63s2p6d104s2p6d105s2p1", "1863", "F. Reich, H. T. Richter", "", "", ""},
    // 50
    {"Kalay", "Sn", "118.71 amu", "231.97 °C (505.12 °K, 449.546 °F)", "2602.85 °C (2876 °K, 4717.13 °F)", "50", "70", "Diğer Metaller",
     "Tetragonal", "7.31 g/cm3", "1s22s2p63s2p6d104s2p6d105s2p2", "Antik Çağ", "Bilinmiyor", "", "", ""},
    // 51
    {"Antimon", "Sb", "121.76 amu", "630.76 °C (903.91 °K, 1167.368 °F)", "1586.85 °C (1860 °K, 2888.33 °F)", "51", "70", "Diğer Metaller",
     "Rhombohedral", "6.691 g/cm3", "1s22s2p63s2p6d104s2p6d105s2p3", "Antik Çağ", "Bilinmiyor", "", "", ""},
    // 52
    {"Tellür", "Te", "127.6 amu", "449.57 °C (722.72 °K, 841.226 °F)", "987.85 °C (1261 °K, 1810.13 °F)", "52", "78", "Ametaller",
     "Hekzagonal", "6.24 g/cm3", "1s22s2p63s2p6d104s2p6d105s2p4", "1782", "F. J. Müller von Reichenstein", "", "", ""},
    // 53
    {"İyot", "I", "126.90447 amu", "113.55 °C (386.7 °K, 236.39 °F)", "184.35 °C (457.5 °K, 363.83 °F)", "53", "74", "Halojenler",
     "Orthorhombic", "4.93 g/cm3", "1s22s2p63s2p6d104s2p6d105s2p5", "1811", "Bernard Courtois", "", "", ""},
    // 54
    {"Ksenon", "Xe", "131.293 amu", "-111.76 °C (161.39 °K, -169.168 °F)", "-108.05 °C (165.1 °K, -162.49 °F)", "54", "78", "Soygazlar",
     "Kübik", "0.005887 g/cm3", "1s22s2p63s2p6d104s2p6d105s2p6", "1898", "W. Ramsay, M. W. Travers", "", "", ""},
    // 55
    {"Sezyum", "Cs", "132.90545 amu", "28.39 °C (301.54 °K, 83.102 °F)", "670.85 °C (944 °K, 1239.53 °F)", "55", "78", "Alkali Metaller",
     "Kübik", "1.93 g/cm3", "1s22s2p63s2p6d104s2p6d105s2p66s1", "1860", "R. W. Bunsen, G. R. Kirchhoff", "", "", ""},
    // 56
    {"Baryum", "Ba", "137.327 amu", "728.85 °C (1002 °K, 1343.93 °F)", "1845 °C (2118.15 °K, 3353 °F)", "56", "82", "Toprak Alkali Metaller",
     "Kübik", "3.5 g/cm3", "1s22s2p63s2p6d104s2p6d105s2p66s2", "1808", "Humphry Davy", "", "", ""},
    // 57
    {"Lantan", "La", "138.9055 amu", "917.85 °C (1191 °K, 1684.13 °F)", "3463.85 °C (3737 °K, 6266.93 °F)", "57", "82", "Lantanitler (Nadir bulunuyor.)",
     "Hekzagonal", "6.145 g/cm3", "1s22s2p63s2p6d104s2p6d105s2p6d16s2", "1839", "C. G. Mosander", "", "", ""},
    // 58
    {"Seryum", "Ce", "140.116 amu", "797.85 °C (1071 °K, 1468.13 °F)", "3441.85 °C (3715 °K, 6227.33 °F)", "58", "82", "Lantanitler (Nadir bulunuyor.)",
     "Kübik", "6.77 g/cm3", "1s22s2p63s2p6d104s2p6d10f15s2p6d16s2", "1803", "J. J. Berzelius, W. Hisinger, M. H. Klaproth", "", "", ""},
    // 59
    {"Praseodmiyum", "Pr", "140.90765 amu", "930.85 °C (1204 °K, 1707.53 °F)", "3511.85 °C (3785 °K, 6353.33 °F)", "59", "82", "Lantanitler (Nadir bulunuyor.)",
     "Hekzagonal", "6.773 g/cm3", "1s22s2p63s2p6d104s2p6d10f35s2p66s2", "1885", "C. Auer von Welsbach", "", "", ""},
    // 60
    {"Neodinyum", "Nd", "144.24 amu", "1020.85 °C (1294 °K, 1869.53 °F)", "3073.85 °C (3347 °K, 5564.93 °F)", "60", "82", "Lantanitler (Nadir bulunuyor.)",
     "Hekzagonal", "7.008 g/cm3", "1s22s2p63s2p6d104s2p6d10f45s2p66s2", "1885", "C. Auer von Welsbach", "", "", ""},
    // 61
    {"Prometyum", "Pm", "(145.0) amu", "Bilinmiyor", "Bilinmiyor", "61", "84", "Lantanitler (Nadir bulunuyor.)",
     "Hekzagonal", "6.475 g/cm3", "1s22s2p63s2p6d104s2p6d10f55s2p66s2", "1945", "J. A. Marinsky, L. E. Glendenin, C. D. Coryell", "", "", ""},
    // 62
    {"Samaryum", "Sm", "150.36 amu", "1073.85 °C (1347 °K, 1964.93 °F)", "1793.85 °C (2067 °K, 3260.93 °F)", "62", "90", "Lantanitler (Nadir bulunuyor.)",
     "Rhombohedral", "7.52 g/cm3", "1s22s2p63s2p6d104s2p6d10f65s2p66s2", "1879", "P. E. Lecoq de Boisbaudran", "", "", ""},
    // 63
    {"Europyum", "Eu", "151.964 amu", "821.85 °C (1095 °K, 1511.33 °F)", "1526.85 °C (1800 °K, 2780.33 °F)", "63", "90", "Lantanitler (Nadir bulunuyor.)",
     "Kübik", "5.244 g/cm3", "1s22s2p63s2p6d104s2p6d10f75s2p66s2", "1901", "E. A. Demarçay", "", "", ""},
    // 64
    {"Gadalinyum", "Gd", "157.25 amu", "1311.85 °C (1585 °K, 2393.33 °F)", "3271.85 °C (3545 °K, 5921.33 °F)", "64", "94", "Lantanitler (Nadir bulunuyor.)",
     "Hekzagonal", "7.901 g/cm3", "1s22s2p63s2p6d104s2p6d10f75s2p6d16s2", "1880", "J. C. G. de Marignac", "", "", ""},
    // 65
    {"Terbiyum", "Tb", "158.92534 amu", "1355.85 °C (1629 °K, 2472.53 °F)", "3226.85 °C (3500 °K, 5840.33 °F)", "65", "94", "Lantanitler (Nadir bulunuyor.)",
     "Hekzagonal", "8.23 g/cm3", "1s22s2p63s2p6d104s2p6d10f95s2p66s2", "1843", "C. G. Mosander", "", "", ""},
    // 66
    {"Disprosyum", "Dy", "162.5 amu", "1411.85 °C (1685 °K, 2573.33 °F)", "2566.85 °C (2840 °K, 4652.33 °F)", "66", "98", "Lantanitler (Nadir bulunuyor.)",
     "Hekzagonal", "8.551 g/cm3", "1s22s2p63s2p6d104s2p6d10f105s2p66s2", "1886", "P. E. Lecoq de Boisbaudran", "", "", ""},
    // 67
    {"Holmiyum", "Ho", "164.93032 amu", "1473.85 °C (1747 °K, 2684.93 °F)", "2694.85 °C (2968 °K, 4882.73 °F)", "67", "98", "Lantanitler (Nadir bulunuyor.)",
     "Hekzagonal", "8.795 g/cm3", "1s22s2p63s2p6d104s2p6d10f115s2p66s2", "1878", "J. L. Soret, P. T. Cleve", "", "", ""},
    // 68
    {"Erbiyum", "Er", "167.259 amu", "1528.85 °C (1802 °K, 2783.93 °F)", "2866.85 °C (3140 °K, 5192.33 °F)", "68", "98", "Lantanitler (Nadir bulunuyor.)",
     "Hekzagonal", "9.066 g/cm3", "1s22s2p63s2p6d104s2p6d10f125s2p66s2", "1843", "C. G. Mosander", "", "", ""},
    // 69
    {"Tulyum", "Tm", "168.93421 amu", "1544.85 °C (1818 °K, 2812.73 °F)", "1949.85 °C (2223 °K, 3541.73 °F)", "69", "100", "Lantanitler (Nadir bulunuyor.)",
     "Hekzagonal", "9.321 g/cm3", "1s22s2p63s2p6d104s2p6d10f135s2p66s2", "1879", "P. T. Cleve", "", "", ""},
    // 70
    {"Yiterbiyum", "Yb", "173.04 amu", "824 °C (1097.15 °K, 1515.2 °F)", "1195.85 °C (1469 °K, 2184.53 °F)", "70", "104", "Lantanitler (Nadir bulunuyor.)",
     "Kübik", "6.966 g/cm3", "", "1878", "J. C. G. de Marignac", "", "", ""},
    // 71
    {"Lutesyum", "Lu", "174.967 amu", "1662.85 °C (1936 °K, 3025.13 °F)", "3402 °C (3675.15 °K, 6155.6 °F)", "71", "104", "Lantanitler (Nadir bulunuyor.)",
     "Hekzagonal", "9.841 g/cm3", "1s22s2p63s2p6d104s2p6d10f145s2p6d16s2", "1907", "G. Urbain, C. Auer von Welsbach", "", "", ""},
    // 72
    {"Hafniyum", "Hf", "178.49 amu", "2230.85 °C (2504 °K, 4047.53 °F)", "4601.85 °C (4875 °K, 8315.33 °F)", "72", "108", "Geçiş Elementleri",
     "Hekzagonal", "13.31 g/cm3", "1s22s2p63s2p6d104s2p6d10f145s2p6d26s2", "1923", "D. Coster, G. de Hevesy", "", "", ""},
    // 73
    {"Tantal", "Ta", "180.9479 amu", "3017 °C (3290.15 °K, 5462.6 °F)", "5456.85 °C (5730 °K, 9854.33 °F)", "73", "108", "Geçiş Elementleri",
     "Kübik", "16.654 g/cm3", "1s22s2p63s2p6d104s2p6d10f145s2p6d36s2", "1802", "A. G. Ekeberg", "", "", ""},
    // 74
    {"Tungsten", "W", "183.84 amu", "3421.85 °C (3695 °K, 6191.33 °F)", "5551.85 °C (5825 °K, 10025.33 °F)", "74", "110", "Geçiş Elementleri",
     "Kübik", "19.3 g/cm3", "1s22s2p63s2p6d104s2p6d10f145s2p6d46s2", "1783", "J. J. Elhuyar, F. Elhuyar", "", "", ""},
    // 75
    {"Renyum", "Re", "186.207 amu", "3186 °C (3459.15 °K, 5766.8 °F)", "5596.85 °C (5870 °K, 10106.33 °F)", "75", "112", "Geçiş Elementleri",
     "Hekzagonal", "21.02 g/cm3", "1s22s2p63s2p6d104s2p6d10f145s2p6d56s2", "1925", "W. Noddack, I. Tacke, O. Berg", "", "", ""},
    // 76
    {"Osmiyum", "Os", "190.23 amu", "3033 °C (3306.15 °K, 5491.4 °F)", "5012 °C (5285.15 °K, 9053.6 °F)", "76", "116", "Geçiş Elementleri",
     "Hekzagonal", "22.57 g/cm3", "1s22s2p63s2p6d104s2p6d10f145s2p6d66s2", "1804", "Smithson Tennant", "", "", ""},
    // 77
    {"İridyum", "Ir", "192.217 amu", "2446.85 °C (2720 °K, 4436.33 °F)", "4426.85 °C (4700 °K, 8000.33 °F)", "77", "116", "Geçiş Elementleri",
     "Kübik", "22.42 g/cm3", "1s22s2p63s2p6d104s2p6d10f145s2p6d76s2", "1804", "Smithson Tennant", "", "", ""},
    // 78
    {"Platin", "Pt", "195.078 amu", "1768.95 °C (2042.1 °K, 3216.11 °F)", "3826.85 °C (4100 °K, 6920.33 °F)", "78", "117", "Geçiş Elementleri",
     "Kübik", "21.45 g/cm3", "1s22s2p63s2p6d104s2p6d10f145s2p6d96s1", "1735", "A. de Ulloa", "", "", ""},
    // 79
    {"Altın", "Au", "196.96655 amu", "1064.43 °C (1337.58 °K, 1947.974 °F)", "2856.85 °C (3130 °K, 5174.33 °F)", "79", "118", "Geçiş Elementleri",
     "Kübik", "19.3 g/cm3", "1s22s2p63s2p6d104s2p6d10f145s2p6d106s1", "Antik Çağ", "Bilinmiyor", "", "", ""},
    // 80
    {"Civa", "Hg", "200.59 amu", "-38.84 °C (234.31 °K, -37.912 °F)", "356.73 °C (629.88 °K, 674.114 °F)", "80", "122", "Geçiş Elementleri",
     "Rhombohedral", "13.546 g/cm3", "1s22s2p63s2p6d104s2p6d10f145s2p6d106s2", "Antik Çağ", "Bilinmiyor", "", "", ""},
    // 81
    {"Talyum", "Tl", "204.3833 amu", "303.85 °C (577 °K, 578.93 °F)", "1472.85 °C (1746 °K, 2683.13 °F)", "81", "124", "Diğer Metaller",
     "Hekzagonal", "11.85 g/cm3", "1s22s2p63s2p6d104s2p6d10f145s2p6d106s2p1", "1861", "William Crookes", "", "", ""},
    // 82
    {"Kurşun", "Pb", "207.2 amu", "327.5 °C (600.65 °K, 621.5 °F)", "1749.85 °C (2023 °K, 3181.73 °F)", "82", "126", "Diğer Metaller",
     "Kübik", "11.35 g/cm3", "1s22s2p63s2p6d104s2p6d10f145s2p6d106s2p2", "Antik Çağ", "Bilinmiyor", "", "", ""},
    // 83
    {"Bizmut", "Bi", "208.98038 amu", "271.44 °C (544.59 °K, 520.592 °F)", "1563.85 °C (1837 °K, 2846.93 °F)", "83", "126", "Diğer Metaller",
     "Rhombohedral", "9.747 g/cm3", "1s22s2p63s2p6d104s2p6d10f145s2p6d106s2p3", "Bilinmiyor", "Bilinmiyor", "", "", ""},
    // 84
    {"Polonyum", "Po", "(209.0) amu", "253.85 °C (527 °K, 488.93 °F)", "961.85 °C (1235 °K, 1763.33 °F)", "84", "125", "Diğer Metaller",
     "Kübik", "9.32 g/cm3", "1s22s2p63s2p6d104s2p6d10f145s2p6d106s2p4", "1898", "Marie Curie, Pierre Curie", "", "", ""},
    // 85
    {"Astanin", "At", "(210.0) amu", "301.85 °C (575 °K, 575.33 °F)", "336.85 °C (610 °K, 638.33 °F)", "85", "125", "Halojenler",
     "Bilinmiyor", "Bilinmiyor", "1s22s2p63s2p6d104s2p6d10f145s2p6d106s2p5", "1940", "D. R. Corson, K. R. MacKenzie, E. Segrè", "", "", ""},
    // 86
    {"Radon", "Rn", "(222.0) amu", "-71.15 °C (202 °K, -96.07 °F)", "-61.75 °C (211.4 °K, -79.15 °F)", "86", "136", "Soygazlar",
     "Kübik", "0.00973 g/cm3", "1s22s2p63s2p6d104s2p6d10f145s2p6d106s2p6", "1900", "F. E. Dorn", "", "", ""},
    // 87
    {"Fransiyum", "Fr", "(223.0) amu", "26.85 °C (300 °K, 80.33 °F)", "676.85 °C (950 °K, 1250.33 °F)", "87", "136", "Alkali Metaller",
     "Bilinmiyor", "Bilinmiyor", "1s22s2p63s2p6d104s2p6d10f145s2p6d106s2p67s1", "1939", "Marguerite Perey", "", "", ""},
    // 88
    {"Radyum", "Ra", "(226.0) amu", "699.85 °C (973 °K, 1291.73 °F)", "1737 °C (2010.15 °K, 3158.6 °F)", "88", "138", "Toprak Alkali Metaller",
     "Kübik", "5.5 g/cm3", "1s22s2p63s2p6d104s2p6d10f145s2p6d106s2p67s2", "1898", "Marie Curie, Pierre Curie", "", "", ""},
    // 89
    {"Aktinyum", "Ac", "(227.0) amu", "1050.85 °C (1324 °K, 1923.53 °F)", "3196.85 °C (3470 °K, 5786.33 °F)", "89", "138", "Nadir bulunuyor",
     "Kübik", "10.07 g/cm3", "1s22s2p63s2p6d104s2p6d10f145s2p6d106s2p6d17s2", "1899", "A. L. Debierne", "", "", ""},
    // 90
    {"Toryum", "Th", "232.0381 amu", "1750 °C (2023.15 °K, 3182 °F)", "4786.85 °C (5060 °K, 8648.33 °F)", "90", "142", "Aktinitler",
     "Kübik", "11.72 g/cm3", "1s22s2p63s2p6d104s2p6d10f145s2p6d106s2p6d27s2", "1828", "J. J. Berzelius", "", "", ""},
    // 91
    {"Protoaktinyum", "Pa", "231.03588 amu", "1571.85 °C (1845 °K, 2861.33 °F)", "4026.85 °C (4300 °K, 7280.33 °F)", "91", "140", "Aktinitler",
     "Tetragonal", "15.37 g/cm3", "1s22s2p63s2p6d104s2p6d10f145s2p6d10f26s2p6d17s2", "1913", "K. Fajans, O. H. Göhring", "", "", ""},
    // 92
    {"Uranyum", "U", "238.02891 amu", "1132.2 °C (1405.35 °K, 2069.96 °F)", "4131 °C (4404.15 °K, 7467.8 °F)", "92", "146", "Aktinitler",
     "Orthorhombic", "18.95 g/cm3", "1s22s2p63s2p6d104s2p6d10f145s2p6d10f36s2p6d17s2", "1789", "M. H. Klaproth", "", "", ""},
    // 93
    {"Neptünyum", "Np", "(237.0) amu", "638.85 °C (912 °K, 1181.93 °F)", "4174 °C (4447.15 °K, 7545.2 °F)", "93", "144", "Aktinitler",
     "Orthorhombic", "20.25 g/cm3", "1s22s2p63s2p6d104s2p6d10f145s2p6d10f46s2p6d17s2", "1940", "E. M. McMillan, P. H. Abelson", "", "", ""},
    // 94
    {"Plütonyum", "Pu", "(244.0) amu", "639.85 °C (913 °K, 1183.73 °F)", "3231.85 °C (3505 °K, 5849.33 °F)", "94", "150", "Aktinitler",
     "Monoclinic", "19.84 g/cm3", "1s22s2p63s2p6d104s2p6d10f145s2p6d10f66s2p67s2", "1940", "G. T. Seaborg, E. M. McMillan, J. W. Kennedy, A. C. Wahl", "", "", ""},
    // 95
    {"Amerikiyum", "Am", "(243.0) amu", "1175.85 °C (1449 °K, 2148.53 °F)", "2606.85 °C (2880 °K, 4724.33 °F)", "95", "148", "Aktinitler",
     "Hekzagonal", "13.67 g/cm3", "1s22s2p63s2p6d104s2p6d10f145s2p6d10f76s2p67s2", "1944", "G. T. Seaborg, R. A. James, L. O. Morgan, A. Ghiorso", "", "", ""},
    // 96
    {"Küriyum", "Cm", "(247.0) amu", "1346.85 °C (1620 °K, 2456.33 °F)", "3109.85 °C (3383 °K, 5629.73 °F)", "96", "151", "Aktinitler",
     "Hekzagonal", "13.51 g/cm3", "1s22s2p63s2p6d104s2p6d10f145s2p6d10f76s2p6d17s2", "1944", "G. T. Seaborg, R. A. James, A. Ghiorso", "", "", ""},
    // 97
    {"Berkelyum", "Bk", "(247.0) amu", "986 °C", "Bilinmiyor", "97", "150", "Aktinitler",
     "Bilinmiyor", "13,5 g/cc", "1s22s2p63s2p6d104s2p6d10f145s2p6d10f86s2p6d17s2", "1949", "G. T. Seaborg, S. G. Thompson, A. Ghiorso", "", "", ""},
    // 98
    {"Kaliforniyum", "Cf", "(251.0) amu", "898.85 °C (1172 °K, 1649.93 °F)", "1469.85 °C (1743 °K, 2677.73 °F)", "98", "153", "Aktinitler",
     "Hekzagonal", "15.1 g/cm3", "1s22s2p63s2p6d104s2p6d10f145s2p6d10f106s2p67s2", "1950", "G. T. Seaborg, S. G. Thompson, A. Ghiorso, K. Street", "", "", ""},
    // 99
    {"Einsteinyum", "Es", "(252.0) amu", "860 °C (1133.15 °K, 1580 °F)", "Bilinmiyor", "99", "153", "Aktinitler",
     "Bilinmiyor", "8.84 g/cm3", "1s22s2p63s2p6d104s2p6d10f145s2p6d10f116s2p67s2", "1952", "A. Ghiorso, G. T. Seaborg", "", "", ""},
    // 100
    {"Fermiyum", "Fm", "(257.0) amu", "Bilinmiyor", "Bilinmiyor", "100", "157", "Aktinitler",
     "Bilinmiyor", "Bilinmiyor", "1s22s2p63s2p6d104s2p6d10f145s2p6d10f126s2p67s2", "1952", "A. Ghiorso, G. T. Seaborg", "", "", ""},
    // 101
    {"Mendeleviyum", "Md", "(258.0) amu", "Bilinmiyor", "Bilinmiyor", "101", "157", "Aktinitler",
     "Bilinmiyor", "Bilinmiyor", "1s22s2p63s2p6d104s2p6d10f145s2p6d10f136s2p67s2", "1955", "A. Ghiorso, G. T. Seaborg, B. G. Harvey ve ark.", "", "", ""},
    // 102
    {"Nobelyum", "No", "(259.0) amu", "Bilinmiyor", "Bilinmiyor", "102", "157", "Aktinitler",
     "Bilinmiyor", "Bilinmiyor", "1s22s2p63s2p6d104s2p6d10f145s2p6d10f146s2p67s2", "1958", "A. Ghiorso, T. Sikkeland, J. R. Walton, G. T. Seaborg", "", "", ""},
    // 103
    {"Lawrensiyum", "Lr", "(266.0) amu", "Bilinmiyor", "Bilinmiyor", "103", "163", "Aktinitler",
     "Bilinmiyor", "Bilinmiyor", "1s22s2p63s2p6d104s2p6d10f145s2p6d10f146s2p67s2p1", "1961", "A. Ghiorso, T. Sikkeland, A. E. Larsh, R. M. Latimer", "", "", ""},
    // 104
    {"Rutherfordiyum", "Rf", "(267.0) amu", "Bilinmiyor", "Bilinmiyor", "104", "163", "Geçiş Elementleri",
     "Bilinmiyor", "Bilinmiyor", "1s22s2p63s2p6d104s2p6d10f145s2p6d10f146s2p6d27s2", "1964", "G. N. Flerov, A. Ghiorso", "", "", ""},
    // 105
    {"Dubniyum", "Db", "(268.0) amu", "Bilinmiyor", "Bilinmiyor", "105", "163", "Geçiş Elementleri",
     "Bilinmiyor", "Bilinmiyor", "1s22s2p63s2p6d104s2p6d10f145s2p6d10f146s2p6d37s2", "1968", "G. N. Flerov, A. Ghiorso", "", "", ""},
    // 106
    {"Seaborgiyum", "Sg", "(269.0) amu", "Bilinmiyor", "Bilinmiyor", "106", "163", "Geçiş Elementleri",
     "Bilinmiyor", "Bilinmiyor", "1s22s2p63s2p6d104s2p6d10f145s2p6d10f146s2p6d47s2", "1974", "A. Ghiorso, G. T. Seaborg", "", "", ""},
    // 107
    {"Bohriyum", "Bh", "(270.0) amu", "Bilinmiyor", "Bilinmiyor", "107", "163", "Geçiş Elementleri",
     "Bilinmiyor", "Bilinmiyor", "1s22s2p63s2p6d104s2p6d10f145s2p6d10f146s2p6d57s2", "1981", "P. Armbruster, G. Münzenberg", "", "", ""},
    // 108
    {"Hassiyum", "Hs", "(269.0) amu", "Bilinmiyor", "Bilinmiyor", "108", "161", "Geçiş Elementleri",
     "Bilinmiyor", "Bilinmiyor", "1s22s2p63s2p6d104s2p6d10f145s2p6d10f146s2p6d67s2", "1984", "P. Armbruster, G. Münzenberg", "", "", ""},
    // 109
    {"Meitneriyum", "Mt", "(278.0) amu", "Bilinmiyor", "Bilinmiyor", "109", "169", "Geçiş Elementleri",
     "Bilinmiyor", "Bilinmiyor", "1s22s2p63s2p6d104s2p6d10f145s2p6d10f146s2p6d77s2", "1982", "P. Armbruster, G. Münzenberg", "", "", ""},
    // 110
    {"Ununnilyum", "Uun", "(281.0) amu", "Bilinmiyor", "Bilinmiyor", "110", "171", "Geçiş Elementleri",
     "Bilinmiyor", "Bilinmiyor", "", "1994", "S. Hofmann, V. Ninov, F. P. Heßberger, P. Armbruster", "", "", ""},
    // 111
    {"Unununyum", "Uuu", "(282.0) amu", "Bilinmiyor", "Bilinmiyor", "111", "171", "Geçiş Metalleri",
     "Bilinmiyor", "Bilinmiyor", "", "1994", "S. Hofmann, V. Ninov, F. P. Heßberger, P. Armbruster", "", "", ""},
    // 112
    {"Ununbiyum", "Uub", "(285.0) amu", "Bilinmiyor", "Bilinmiyor", "112", "173", "Geçiş Elementleri",
     "Bilinmiyor", "Bilinmiyor", "", "1996", "S. Hofmann, V. Ninov", "", "", ""},
    // 113
    {"Ununtriyum", "Uut", "Bilinmiyor", "Bilinmiyor", "Bilinmiyor", "113", "", "",
     "", "", "", "", "Henüz Keşfedilmedi", "", "", ""},
    // 114
    {"Ununquadiyum", "Uuq", "Bilinmiyor", "Bilinmiyor", "Bilinmiyor", "114", "175", "Diğer Metaller",
     "", "", "", "1999", "Y. T. Oganessian", "", "", ""},
    // 115
    {"Ununpentiyum", "Uup", "Bilinmiyor", "Bilinmiyor", "Bilinmiyor", "115", "", "",
     "", "", "", "", "Henüz Keşfedilmedi", "", "", ""},
    // 116
    {"Ununheksiyum", "Uuh", "Bilinmiyor", "Bilinmiyor", "Bilinmiyor", "116", "177", "Diğer Metaller",
     "", "", "", "2000", "Y. T. Oganessian", "", "", ""},
    // clang-format on
};

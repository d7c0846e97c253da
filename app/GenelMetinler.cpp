// Usage paragraphs of the elements, class descriptions of the detail window and the texts of the group
// window. One paragraph per constant; the group texts are built from the class-description constants so
// that the two windows always show the same sentences.
#include "app/Genel.h"
#include "app/GrupFormU.h"

#include <initializer_list>
#include <string_view>

namespace {

using Metin = std::u16string_view;

// Converts a view to a QString by handing its pointer and length to QString::fromUtf16, so the
// text needs no terminating zero. The language joins the adjacent u"..." pieces of each constant
// into one array, so one call returns the whole paragraph and never just one piece of it.
QString Yazi(Metin m) { return QString::fromUtf16(m.data(), qsizetype(m.size())); }

// Puts two paragraphs into one list entry with exactly one space between them. The group window
// uses this where two separate sentences of the detail text share a line. None of the constants
// merged this way starts or ends with a blank, so the seam holds a single space. For example,
// MetallerIletken and MetallerKatyon become the first sentence, one space, then the second.
QString Birlestir(Metin a, Metin b) { return Yazi(a) + u' ' + Yazi(b); }

// Appends the paragraphs as separate entries, in the order they appear inside the braces at the
// call. That order is the reading order of the returned list, so reordering a call's braces
// reorders the text. An empty brace list appends nothing.
void Ekle(QStringList& satirlar, std::initializer_list<Metin> paragraflar)
{
    // Each view is converted on its own through Yazi and no separator is added between entries.
    // Blank lines therefore appear only where a caller pushes an empty QString itself, as
    // BaslikEkle does.
    for (Metin p : paragraflar)
        satirlar << Yazi(p);
}

// ---------------------------------------------------------------------------------------------------
// Usage paragraphs
// ---------------------------------------------------------------------------------------------------

constexpr Metin BilinenKullanimYok = u" Bilinen bir kullanımı bulunmamaktadır.";
// Shared by all fifteen rows from 102 to 116, so one edit here changes the usage text of every
// element after 101. BilinenKullanimYok, just above, is shared the same way by rows 85, 87, 91, 99
// and 100. Both start with a blank, as SiraliMi requires of every row text.
constexpr Metin Kullanim101Sonrasi =
    u" Periyodik tabloda yer alan 101 numaradan sonraki diğer elementlerin, henüz bilinen bir kullanım alanı "
    u"bulunmamaktadır.";

// One row of the usage table. The atomic number is stored beside the text so that SiraliMi can
// prove, before the program runs, that the row sits in the right place. KullanimMetni finds a row
// by its position alone and does not read this number.
struct KullanimKaydi {
    // Must equal the row's 1-based position in KullanimMetinleri: the first row holds 1 and the
    // twenty-sixth holds 26.
    int atomNumarasi;
    // A view of a string literal, which lives for the whole run, so the table stores no copies of
    // the text. It must be non-empty and begin with a blank.
    Metin metin;
};

// clang-format off
constexpr KullanimKaydi KullanimMetinleri[] = {
    {1, // Hidrojen
     u" Hidrojen, kimya sanayisinin en önemli ham maddelerinden biridir. Üretilen hidrojenin büyük bölümü, "
     u"Haber-Bosch yöntemiyle amonyak elde edilmesinde kullanılır; bu amonyaktan da azotlu gübreler, nitrik asit ve "
     u"patlayıcılar üretilir. Petrol rafinerilerinde ağır yağların parçalanmasında (hidrokraking) ve yakıtlardaki "
     u"kükürdün uzaklaştırılmasında hidrojenden yararlanılır. Metanol üretiminde, sıvı yağların hidrojenlenerek "
     u"margarine dönüştürülmesinde ve bazı metal oksitlerin indirgenmesinde de kullanılır. Sıvı hidrojen, sıvı "
     u"oksijenle birlikte roket yakıtı olarak kullanılır. Yakıt pillerinde hidrojen, oksijenle birleşirken elektrik "
     u"enerjisi üretir ve geriye yalnızca su kalır; bu nedenle temiz bir enerji taşıyıcısı olarak görülür. Hidrojen "
     u"atmosferi, ısıl işlem sırasında metallerin oksitlenmesini önler. Elektrik santrallerinin büyük "
     u"jeneratörlerinde, ısıl iletkenliği yüksek olduğu için soğutucu gaz olarak tercih edilir. Ağır izotopu "
     u"döteryum, ağır su hâlinde bazı nükleer reaktörlerde yavaşlatıcı olarak; trityum ise kendiliğinden ışıyan "
     u"işaretlerde ve füzyon araştırmalarında kullanılır. Geçmişte hava gemilerinde ve balonlarda kaldırma gazı "
     u"olarak kullanılmış, ancak kolay tutuşması nedeniyle yerini helyuma bırakmıştır."},
    {2, // Helyum
     u" Helyum, kaynama noktası bilinen tüm maddelerinkinden düşük olduğu için çok düşük sıcaklıklara soğutmada "
     u"vazgeçilmezdir. Sıvı helyum, "
     u"tıpta kullanılan manyetik rezonans (MR) cihazlarının ve parçacık hızlandırıcılarının süper iletken "
     u"mıknatıslarını soğutmakta kullanılır. Havadan hafif ve yanmaz olması nedeniyle hava gemilerini, "
     u"meteoroloji ve oyuncak balonlarını doldurmakta kullanılır. Derin dalışlarda, azotun yol açtığı narkozu "
     u"önlemek için oksijenle karıştırılarak solunum gazı olarak verilir. Ark kaynağında koruyucu gaz olarak, "
     u"yarı iletken ve optik lif üretiminde tepkimesiz ortam oluşturmak için, roket yakıt tanklarının "
     u"basınçlandırılmasında ve kaçak arama cihazlarında da kullanılır. Helyum-neon lazerleri de bu gazdan "
     u"yararlanır."},
    {3, // Lityum
     u" Lityum, günümüzde en çok cep telefonlarında, dizüstü bilgisayarlarda ve elektrikli araçlarda kullanılan "
     u"şarj edilebilir lityum iyon pillerinin yapımında kullanılır. Kalp pillerinde ve saatlerde kullanılan uzun "
     u"ömürlü lityum pillerin de temel maddesidir. Lityum karbonat, bipolar bozukluğun (manik depresif hastalık) "
     u"tedavisinde ruh hâlini dengeleyen ilaç olarak kullanılır. Seramik ve cam sanayisinde, ısıl genleşmesi düşük, "
     u"ısıya dayanıklı camlar ve sırlar üretmek için eklenir. Lityum sabunları, yüksek sıcaklığa dayanıklı yağlama "
     u"greslerinin yapımında kullanılır. Alüminyum ve magnezyumla yaptığı hafif alaşımlar uçak sanayisinde "
     u"değerlendirilir. Lityum hidroksit, uzay araçlarında ve denizaltılarda havadaki karbon dioksiti tutmak için "
     u"kullanılır."},
    {4, // Berilyum
     u" Berilyum, hafif, sert ve ısıya dayanıklı olduğu için uçak, füze ve uydu parçalarında kullanılır. Bakıra az "
     u"miktarda berilyum katılarak elde edilen berilyum-bakır alaşımı sert, esnek ve kıvılcım çıkarmayan bir "
     u"malzemedir; yaylarda, elektrik bağlantı parçalarında ve patlama tehlikesi olan ortamlarda kullanılan "
     u"aletlerde tercih edilir. X ışınlarını çok az soğurduğu için röntgen tüplerinin pencerelerinde kullanılır. "
     u"Nükleer reaktörlerde nötron yansıtıcısı ve yavaşlatıcısı olarak da görev yapar. James Webb Uzay "
     u"Teleskobu'nun altın kaplı aynaları berilyumdan yapılmıştır."},
    {5, // Bor
     u" Bor mineralleri, Türkiye'nin dünyanın en zengin yataklarına sahip olduğu maden kaynaklarındandır. "
     u"Boraks ve borik asit; cam yünü ve cam elyafı yalıtım malzemelerinin, ısıya dayanıklı borosilikat camların "
     u"(laboratuvar ve mutfak camları), emaye ve seramik sırlarının üretiminde kullanılır. Deterjanlarda ağartıcı "
     u"olarak sodyum perborat bulunur. Borik asit hafif bir antiseptik ve böcek öldürücü olarak kullanılır. Bor "
     u"karbür, çok yüksek sertliği sayesinde aşındırıcı malzemelerde ve zırhlarda; bor-10 izotopu ise nötron "
     u"soğurduğu için nükleer reaktörlerin kontrol çubuklarında kullanılır. Neodimyum-demir-bor mıknatısları "
     u"bilinen en güçlü kalıcı mıknatıslardır. Bor, bitkiler için de gerekli bir iz elementtir; bu nedenle "
     u"gübrelere eklenir."},
    {6, // Karbon
     u" Karbon, doğada elmas, grafit ve amorf karbon gibi farklı biçimlerde bulunur ve bütün organik bileşiklerin "
     u"temel elementidir. Kömür, petrol ve doğal gaz gibi fosil yakıtların ana bileşeni olduğundan, dünyada "
     u"kullanılan enerjinin büyük bölümü karbonun yanmasından elde edilir. Kok kömürü, demir cevherinin yüksek "
     u"fırınlarda indirgenmesinde kullanılır; çeliğe az miktarda katılan karbon, demirin sertliğini ve dayanımını "
     u"artırır. Grafit; kurşun kalemlerin içinde, elektrot yapımında, yağlayıcı olarak, pillerde ve bazı nükleer "
     u"reaktörlerde nötron yavaşlatıcısı olarak kullanılır. Elmas, değerli bir süs taşı olmasının yanında, en sert "
     u"doğal madde olduğundan kesme, delme ve aşındırma aletlerinde kullanılır. Aktif karbon, geniş yüzeyi "
     u"sayesinde suyun ve havanın arıtılmasında, gaz maskelerinde ve zehirlenmelerin tedavisinde soğurucu olarak "
     u"kullanılır. Karbon siyahı, otomobil lastiklerinin dayanımını artırmak ve mürekkeplere renk vermek için "
     u"katılır. Karbon lifleri hafif ve çok sağlam olduğundan uçak, bisiklet ve spor malzemelerinde tercih edilir. "
     u"Radyoaktif karbon-14 izotopu ise yaklaşık 50.000 yıla kadar eski arkeolojik ve organik örneklerin yaşının "
     u"belirlenmesinde kullanılır. Plastikler, ilaçlar, boyalar ve sentetik lifler de karbon bileşiklerinden "
     u"üretilir."},
    {7, // Azot
     u" Azotun en önemli kullanım alanı amonyak üretimidir. Havadan elde edilen azot, hidrojenle birleştirilerek "
     u"amonyağa dönüştürülür; amonyaktan da üre, amonyum nitrat ve amonyum sülfat gibi gübreler ile nitrik asit "
     u"üretilir. Nitrik asitten ise patlayıcılar, boyalar, ilaçlar ve naylon gibi sentetik lifler elde edilir. "
     u"Tepkimeye pek girmeyen azot gazı, gıdaların ambalajlanmasında bozulmayı önlemek için, elektronik ve metal "
     u"sanayisinde oksitlenmeyi engelleyen koruyucu atmosfer olarak ve yanıcı sıvıların depolandığı tankların "
     u"doldurulmasında kullanılır. Sıvı azot, -196 °C'ye kadar soğutma sağladığından gıdaların hızla "
     u"dondurulmasında, kan, doku ve üreme hücrelerinin saklanmasında ve tıpta siğillerin dondurularak "
     u"tedavisinde kullanılır. Azot, uçak ve yarış arabası lastiklerinin şişirilmesinde ve petrol kuyularında "
     u"basınç sağlamakta da kullanılır."},
    {8, // Oksijen
     u" Oksijen, canlıların solunumu için vazgeçilmez bir elementtir. Tıpta solunum güçlüğü çeken hastalara, "
     u"ameliyatlarda ve yoğun bakımda oksijen tedavisi uygulanır; yüksek irtifa uçuşlarında, dağcılıkta ve dalışta "
     u"solunum gazı olarak da kullanılır. Üretilen oksijenin en büyük bölümü çelik sanayisinde tüketilir: ham "
     u"demire oksijen üflenerek içindeki fazla karbon ve diğer safsızlıklar yakılır. Asetilenle birlikte "
     u"yakıldığında elde edilen çok sıcak alev, metallerin kaynağında ve kesilmesinde kullanılır. Kimya sanayisinde "
     u"etilen oksit, metanol ve başka birçok maddenin üretiminde ham madde olarak kullanılır. Sıvı oksijen, roket "
     u"motorlarında yakıtı yakan yükseltgen olarak görev yapar. Atık suların arıtılmasında, cam ve kâğıt üretiminde "
     u"de oksijenden yararlanılır. Oksijenin bir biçimi olan ozon, içme suyunun mikroplardan arındırılmasında ve "
     u"ağartma işlemlerinde kullanılır; atmosferin üst katmanlarındaki ozon tabakası ise Güneş'in zararlı morötesi "
     u"ışınlarını süzer."},
    {9, // Flor
     u" Flor, bileşikleri hâlinde birçok alanda kullanılır. Diş macunlarına ve bazı ülkelerde içme suyuna katılan "
     u"florürler, diş çürümesini önler. Uranyumun zenginleştirilmesinde kullanılan uranyum hekzaflorür gazı flor "
     u"ile üretilir. Teflon olarak bilinen politetrafloroetilen, yapışmaz tava kaplamalarında ve kimyasallara "
     u"dayanıklı contalarda kullanılır. Hidroflorik asit camın aşındırılmasında ve yarı iletken sanayisinde "
     u"silisyum yüzeylerin temizlenmesinde kullanılır. Alüminyum üretiminde alüminyum oksit, bir flor bileşiği olan "
     u"erimiş kriyolit içinde çözülerek elektrolizle ayrıştırılır. Kükürt hekzaflorür, yüksek gerilim tesislerinde "
     u"yalıtkan gaz olarak kullanılır. Bazı soğutucu akışkanlar ve birçok ilaç da flor içerir."},
    {10, // Neon
     u" Neon, en çok reklam panolarındaki ve tabelalardaki ışıklı tüplerle tanınır; içinden elektrik akımı geçen "
     u"neon gazı parlak kırmızı-turuncu bir ışık verir. Günümüzde ise neonun en büyük kullanım alanı, yarı iletken "
     u"üretiminde çip desenlerini basan eksimer lazerlerin gaz karışımlarıdır. Yüksek gerilim göstergelerinde ve "
     u"helyum-neon lazerlerinde de kullanılır. Sıvı neon, sıvı helyumdan daha ucuz bir soğutucu olarak bazı düşük "
     u"sıcaklık uygulamalarında tercih edilir."},
    {11, // Sodyum
     u" Sodyum, bileşikleri hâlinde günlük yaşamın her alanında bulunur. Sodyum klorür (sofra tuzu), yiyeceklerin "
     u"tatlandırılmasında ve korunmasında, kışın yollardaki buzun çözülmesinde ve klor ile sodyum hidroksit "
     u"üretiminde kullanılır. Sodyum hidroksit (kostik) sabun, kâğıt, alüminyum ve tekstil üretiminde; sodyum "
     u"karbonat (soda) cam yapımında ve deterjanlarda; sodyum bikarbonat kabartma tozlarında, yangın söndürücülerde "
     u"ve mide asidini gidermede kullanılır. Sodyum hipoklorit çamaşır suyu olarak, sodyum nitrat ise gübre olarak "
     u"kullanılır. Metalik sodyum, sokak aydınlatmasında kullanılan ve sarı ışık veren sodyum buharlı lambalarda "
     u"bulunur. Isıyı çok iyi ilettiği için bazı hızlı nükleer reaktörlerde sıvı hâlde soğutucu olarak, ayrıca "
     u"titanyum gibi metallerin elde edilmesinde indirgen olarak kullanılır."},
    {12, // Magnezyum
     u" Magnezyum, yapı metalleri içinde en hafif olanıdır. Alüminyumla yaptığı alaşımlar; uçak, otomobil ve "
     u"bisiklet parçalarında, dizüstü bilgisayar ve cep telefonu kasalarında kullanılır. Alüminyum alaşımlarının "
     u"çoğuna da dayanımı artırmak için magnezyum katılır. Toz veya şerit hâlindeki magnezyum, parlak beyaz bir "
     u"alevle yandığı için havai fişeklerde, işaret fişeklerinde ve eskiden fotoğraf flaşlarında kullanılmıştır. "
     u"Demir ve çelik sanayisinde kükürdün uzaklaştırılmasında, titanyum üretiminde ise indirgen olarak kullanılır. "
     u"Gemi gövdelerini, su ısıtıcılarını ve boru hatlarını korozyondan korumak için kurban anot olarak kullanılır. "
     u"Magnezyum oksit fırınların ısıya dayanıklı astarlarında, magnezyum hidroksit mide asidini gidermede, "
     u"magnezyum sülfat (İngiliz tuzu) ise tıpta kullanılır. Magnezyum, bitkilerdeki klorofilin yapısında da "
     u"bulunur."},
    {13, // Alüminyum
     u" Alüminyum, hafif, korozyona dayanıklı, ısı ve elektriği iyi ileten ve kolay işlenen bir metal olduğu için "
     u"demirden sonra en çok kullanılan metaldir. Uçak ve uzay araçlarının gövdelerinde, otomobillerde, trenlerde "
     u"ve gemilerde ağırlığı azaltmak amacıyla, bakır, magnezyum, silisyum ve çinko ile yaptığı alaşımlar hâlinde "
     u"kullanılır. İnşaat sektöründe pencere ve kapı doğramalarında, cephe kaplamalarında ve çatı malzemelerinde "
     u"tercih edilir. Yüksek gerilim hatlarındaki elektrik iletkenlerinde, bakıra göre hafif ve ucuz olması "
     u"nedeniyle yaygın olarak kullanılır. İçecek kutuları, alüminyum folyo, ilaç ambalajları ve mutfak eşyaları "
     u"alüminyumdan yapılır. Alüminyum yeniden eritilerek kolayca geri kazanılabilir; geri dönüşümü, cevherinden "
     u"üretilmesine göre çok daha az enerji gerektirir. Alüminyum tozu, boyalarda, havai fişeklerde ve katı roket "
     u"yakıtlarında; demir oksitle karışımı olan termit ise demiryolu raylarının kaynağında kullanılır. Alüminyum "
     u"oksit (korindon) aşındırıcı olarak, alüminyum sülfat ise içme suyunun arıtılmasında kullanılır."},
    {14, // Silisyum
     u" Silisyum, elektronik çağının temel elementidir. Çok yüksek saflıkta üretilen silisyum, bilgisayarlarda, "
     u"cep telefonlarında ve tüm elektronik cihazlarda kullanılan mikroçiplerin, transistörlerin ve diyotların "
     u"yapımında yarı iletken olarak kullanılır. Güneş enerjisini elektriğe dönüştüren güneş pillerinin büyük "
     u"çoğunluğu da silisyumdan yapılır. Silisyumun oksidi olan silis (kum ve kuvars), cam, çimento, beton, "
     u"tuğla ve seramik üretiminin ana ham maddesidir. Ferrosilisyum çelik üretiminde oksijeni uzaklaştırmak "
     u"için kullanılır; silisyumlu çelik saclar ise transformatörlerin çekirdeklerini oluşturur. Alüminyum "
     u"döküm alaşımlarına katılan silisyum, erimiş metalin akışkanlığını artırır. Silikonlar; yalıtım "
     u"malzemelerinde, contalarda, yağlayıcılarda, kozmetik ürünlerinde ve tıbbi protezlerde kullanılır. Silisyum "
     u"karbür çok sert olduğundan zımparalarda ve kesici aletlerde aşındırıcı olarak kullanılır. Kuvars "
     u"kristalleri saatlerde ve elektronik devrelerde frekans belirleyici olarak, saf silis ise optik liflerin "
     u"yapımında kullanılır."},
    {15, // Fosfor
     u" Fosforun en önemli kullanım alanı gübre üretimidir. Fosfat kayalarından elde edilen fosforik asit, "
     u"süperfosfat ve amonyum fosfat gibi gübrelere dönüştürülür; fosfor, bitkilerin büyümesi için gerekli temel "
     u"besin maddelerinden biridir. Kırmızı fosfor, kibrit kutularının sürtünme yüzeyinde kullanılır. Fosforik "
     u"asit, kolalı içeceklerde asitlik düzenleyici olarak ve metal yüzeylerin pastan korunmasında kullanılır. "
     u"Fosfatlar, suyu yumuşatmak için temizlik maddelerine, ayrıca bazı gıdalara katkı maddesi olarak eklenir. "
     u"Fosfor bileşikleri, tarım ilaçlarının, alev geciktiricilerin ve bazı ilaçların yapısında bulunur. Beyaz "
     u"fosfor, askeri amaçlı sis ve yangın bombalarında kullanılmıştır. Çok az miktarda katılan fosfor, yarı "
     u"iletken silisyumun iletkenliğini artırır. Fosfor, kemiklerde ve dişlerde kalsiyum fosfat hâlinde bulunur."},
    {16, // Kükürt
     u" Kükürt, kimya sanayisinin en önemli ham maddelerinden biri olan sülfürik asidin üretiminde kullanılır; "
     u"üretilen kükürdün büyük kısmı bu amaçla tüketilir. Sülfürik asit ise gübre üretiminde, akümülatörlerde, "
     u"petrol rafinerilerinde, boya ve deterjan yapımında ve metal işlemede kullanılır. Kauçuğun kükürtle "
     u"ısıtılması (vulkanizasyon), kauçuğu sertleştirip dayanıklı hâle getirir; otomobil lastikleri bu yolla "
     u"üretilir. Kükürt; kibritlerde, barutta ve havai fişeklerde kullanılır. Toz kükürt, tarımda bağ ve bahçelerde "
     u"mantar hastalıklarına karşı ilaç olarak kullanılır. Kükürt dioksit, kurutulmuş meyvelerin ve şarapların "
     u"korunmasında ve kâğıt hamurunun ağartılmasında kullanılır. Bazı cilt hastalıklarının tedavisinde kullanılan "
     u"merhemlerde de kükürt bulunur."},
    {17, // Klor
     u" Klor, içme ve kullanma sularının ve yüzme havuzlarının mikroplardan arındırılmasında kullanılır; bu "
     u"uygulama, suyla bulaşan hastalıkların önlenmesinde büyük rol oynamıştır. Sodyum hipoklorit (çamaşır suyu) "
     u"ağartıcı ve dezenfektan olarak evlerde ve hastanelerde yaygın biçimde kullanılır. Üretilen klorun büyük "
     u"kısmı, borularda, pencere doğramalarında ve kablo kaplamalarında kullanılan PVC plastiğinin yapımında "
     u"tüketilir. Hidroklorik asit, metallerin yüzey temizliğinde ve birçok kimyasal işlemde kullanılır. Klor "
     u"bileşikleri; çözücülerin, ilaçların, tarım ilaçlarının ve boyaların üretiminde yer alır. Titanyum dioksit "
     u"pigmentinin ve saf silisyumun üretiminde de klordan yararlanılır."},
    {18, // Argon
     u" Argon, havada en bol bulunan soygazdır ve ucuz olduğu için tepkimesiz ortam gereken işlerde yaygın olarak "
     u"kullanılır. Akkor telli ampullerin içi, telin buharlaşmasını ve oksitlenmesini önlemek için argonla "
     u"doldurulur; floresan lambalarda ise civa buharının yanında, lambanın yanmasını başlatan gaz olarak bulunur. "
     u"Kaynak işlemlerinde (TIG ve MIG kaynağı) erimiş metali havadan koruyan gaz olarak kullanılır. Çelik "
     u"üretiminde ve titanyum gibi tepkimeye yatkın metallerin üretiminde koruyucu atmosfer sağlar. Yalıtım "
     u"camlarının arasındaki boşluğu doldurarak ısı yalıtımını artırır. Eski belgelerin korunmasında, argon "
     u"lazerlerinde ve tıpta da kullanılır."},
    {19, // Potasyum
     u" Potasyum bitkiler için temel besin maddelerinden biri olduğundan, bileşiklerinin büyük bölümü gübre "
     u"olarak kullanılır; potasyum klorür ve potasyum sülfat en yaygın potaslı gübrelerdir. Potasyum nitrat, "
     u"barutun ve havai fişeklerin ana bileşenidir. Potasyum hidroksit, sıvı sabunların ve alkalin pillerin "
     u"yapımında kullanılır. Potasyum klorat kibritlerde ve patlayıcılarda, potasyum permanganat ise mikrop "
     u"öldürücü ve yükseltgen olarak kullanılır. Potasyum klorür, tıpta potasyum eksikliğinin giderilmesinde ve "
     u"sofra tuzunun yerine kullanılan düşük sodyumlu tuzlarda yer alır. Potasyum, sinir ve kas hücrelerinin "
     u"çalışması için vücutta gerekli bir elementtir."},
    {20, // Kalsiyum
     u" Kalsiyum, en çok bileşikleri hâlinde kullanılır. Kireç taşı (kalsiyum karbonat) ve ondan elde edilen "
     u"sönmemiş kireç (kalsiyum oksit) ile sönmüş kireç (kalsiyum hidroksit); çimento, harç ve beton yapımında, "
     u"çelik üretiminde cüruf oluşturmak için, suyun arıtılmasında ve asitli toprakların iyileştirilmesinde "
     u"kullanılır. Alçı (kalsiyum sülfat), inşaatta sıva ve kalıp yapımında, tıpta ise kırıkların tedavisinde "
     u"kullanılır. Kalsiyum karbonat; tebeşir, diş macunu ve kâğıt yapımında dolgu maddesi olarak, ayrıca mide "
     u"asidini gideren ilaçlarda bulunur. Metalik kalsiyum, uranyum ve toryum gibi metallerin elde edilmesinde "
     u"indirgen olarak, çelik üretiminde ise oksijen ve kükürdü uzaklaştırmak için kullanılır. Kalsiyum klorür "
     u"yollardaki buzu çözmek ve nemi çekmek için kullanılır. Kalsiyum, kemik ve dişlerin yapı taşıdır; kalsiyumlu "
     u"besin takviyeleri kemik erimesine karşı önerilir."},
    {21, // Skandiyum
     u" Skandiyum, alüminyuma çok az miktarda katıldığında hafif ve çok dayanıklı alaşımlar oluşturur; bu "
     u"alaşımlar savaş uçaklarında, bisiklet gövdelerinde ve beyzbol sopalarında kullanılır. Skandiyum iyodür, "
     u"gün ışığına yakın ışık veren metal halojenür lambalarında kullanılır. Katı oksit yakıt pillerinde de yer "
     u"alır."},
    {22, // Titanyum
     u" Titanyum, çelik kadar sağlam olup ondan yaklaşık yüzde 45 daha hafiftir ve korozyona çok dayanıklıdır. Bu "
     u"özellikleri sayesinde uçak motorlarında ve gövdelerinde, uzay araçlarında, füzelerde ve denizaltılarda "
     u"kullanılır. Vücut dokularıyla uyumlu olduğu için diş implantlarında, kalça ve diz protezlerinde, kemik "
     u"vidalarında ve cerrahi aletlerde tercih edilir. Deniz suyuna dayanıklılığı nedeniyle tuzdan arındırma "
     u"tesislerinde, gemi pervanelerinde ve kimya sanayisindeki ısı değiştiricilerde kullanılır. Gözlük "
     u"çerçeveleri, saatler, bisikletler ve golf sopaları da titanyumdan yapılır. Üretilen titanyumun büyük bölümü "
     u"ise titanyum dioksit hâlinde kullanılır: bu parlak beyaz pigment boyalara, plastiklere, kâğıda, diş macununa "
     u"ve güneş kremlerine katılır."},
    {23, // Vanadyum
     u" Üretilen vanadyumun büyük bölümü, ferrovanadyum hâlinde çeliğe katılır. Vanadyumlu çelikler sert ve darbeye "
     u"dayanıklı olduğundan aks, dişli, krank mili, yay ve el aletlerinin yapımında kullanılır. "
     u"Titanyum-alüminyum-vanadyum alaşımı jet motorlarında ve uçak gövdelerinde kullanılır. Vanadyum pentoksit, "
     u"sülfürik asit üretiminde katalizör olarak kullanılır. Büyük ölçekli enerji depolamada kullanılan vanadyum "
     u"redoks akış pillerinin de temel maddesidir."},
    {24, // Krom
     u" Krom, en çok paslanmaz çelik üretiminde kullanılır; çeliğe en az yüzde 10,5 oranında krom katıldığında "
     u"yüzeyde oluşan ince oksit tabakası metali paslanmaya karşı korur. Paslanmaz çelik mutfak eşyalarında, "
     u"tıbbi aletlerde, kimya tesislerinde ve yapılarda yaygın olarak kullanılır. Krom kaplama, metal eşyalara "
     u"parlak ve aşınmaya dayanıklı bir yüzey kazandırır; musluklar ve otomobil parçaları bu yolla kaplanır. "
     u"Nikel-krom alaşımları, elektrikli ısıtıcıların ve fırınların direnç tellerinde kullanılır. Krom "
     u"bileşikleri sarı, yeşil ve turuncu boya pigmentlerinde, deri tabaklamada ve ahşabın korunmasında "
     u"kullanılır. Kromit cevheri, yüksek sıcaklığa dayanıklı fırın tuğlalarının yapımında da kullanılır. Yakutun "
     u"kırmızı ve zümrüdün yeşil rengi de içerdikleri kromdan gelir."},
    {25, // Mangan
     u" Manganın en önemli kullanım alanı çelik üretimidir; üretilen manganın büyük kısmı ferromangan hâlinde "
     u"çeliğe katılır. Mangan, çelikteki kükürt ve oksijeni bağlar ve çeliğin sertliğini artırır; yüksek manganlı "
     u"çelikler demiryolu makaslarında, iş makinelerinin kepçelerinde ve kasalarda kullanılır. Alüminyum içecek "
     u"kutularının alaşımında da mangan bulunur. Mangan dioksit, çinko-karbon ve alkalin pillerin temel "
     u"bileşenidir. Potasyum permanganat, suyun arıtılmasında ve mikrop öldürücü olarak kullanılır. Mangan "
     u"bileşikleri gübrelerde, hayvan yemlerinde ve cam ile seramiklerde renklendirici olarak kullanılır."},
    {26, // Demir
     u" Demir, insanlığın en çok kullandığı metaldir; dünyada üretilen metallerin yaklaşık yüzde 95'i demir ve "
     u"çeliktir. Yüksek fırınlarda kok kömürü ile indirgenen demir cevherinden elde edilen ham demir, içindeki "
     u"karbon oranı düşürülerek çeliğe dönüştürülür. Çelik; binaların iskeletlerinde, köprülerde, betonarme "
     u"demirlerinde, demiryolu raylarında, gemilerde, otomobillerde, boru hatlarında ve makinelerde kullanılan "
     u"temel yapı malzemesidir. Krom, nikel, mangan, molibden ve vanadyum gibi elementler katılarak paslanmaz, "
     u"sert ya da ısıya dayanıklı özel çelikler üretilir. Dökme demirden motor blokları, sobalar, "
     u"radyatörler ve makine gövdeleri dökülür. Manyetik "
     u"özelliğinden elektrik motorlarında, jeneratörlerde ve transformatörlerin çekirdeklerinde yararlanılır. "
     u"Demir oksitler kırmızı, sarı ve kahverengi boya pigmentleri olarak ve manyetik kayıt ortamlarında "
     u"kullanılır. Demir(III) klorür suyun arıtılmasında ve baskı devre kartlarının aşındırılmasında, demir(II) "
     u"sülfat ise gübrelerde ve kansızlığın tedavisinde kullanılır. Amonyak üretiminde kullanılan Haber-Bosch "
     u"yönteminin katalizörü de demirdir. Demir, kandaki hemoglobinin yapısında bulunur ve oksijenin vücutta "
     u"taşınmasını sağlar; bu nedenle beslenmeyle mutlaka alınması gereken bir mineraldir."},
    {27, // Kobalt
     u" Kobalt, günümüzde en çok şarj edilebilir lityum iyon pillerinin katot malzemesinde kullanılır. Yüksek "
     u"sıcaklıkta sağlamlığını koruyan kobalt esaslı süper alaşımlar jet motorlarının ve gaz türbinlerinin "
     u"kanatlarında, kobalt-krom alaşımları ise kalça ve diz protezlerinde kullanılır. Tungsten karbür kesici "
     u"uçlarında bağlayıcı metal olarak bulunur. Samaryum-kobalt ve alniko mıknatısları güçlü kalıcı "
     u"mıknatıslardır. Kobalt bileşikleri camlara, porselene ve seramiklere koyu mavi renk verir. Radyoaktif "
     u"kobalt-60 izotopu kanser tedavisinde, tıbbi malzemelerin ve gıdaların ışınlanarak mikroplardan "
     u"arındırılmasında kullanılır. Kobalt, B12 vitamininin yapısında bulunur."},
    {28, // Nikel
     u" Üretilen nikelin büyük bölümü paslanmaz çelik yapımında kullanılır; nikel, çeliğin korozyon direncini ve "
     u"sağlamlığını artırır. Nikel esaslı süper alaşımlar, yüksek sıcaklığa dayandıkları için jet motorlarında ve "
     u"gaz türbinlerinde kullanılır. Nikel-krom telleri, tost makinelerinde ve elektrikli ısıtıcılarda direnç teli "
     u"olarak kullanılır. Metalleri korozyondan korumak ve parlak bir görünüm kazandırmak için nikel kaplama "
     u"yapılır. Madeni paraların birçoğu nikel ya da bakır-nikel alaşımındandır. Nikel-kadmiyum ve nikel-metal "
     u"hidrür pillerinde, ayrıca lityum iyon pillerinin katotlarında kullanılır. İnce toz hâlindeki nikel, bitkisel "
     u"yağların hidrojenlenmesinde katalizör olarak kullanılır. Bakır-nikel alaşımları deniz suyuna dayanıklı "
     u"olduğundan gemi borularında tercih edilir."},
    {29, // Bakır
     u" Bakır, gümüşten sonra elektriği en iyi ileten metaldir ve bu nedenle üretilen bakırın büyük bölümü "
     u"elektrik ve elektronik sanayisinde kullanılır. Elektrik kabloları, bina tesisatları, elektrik motorlarının "
     u"ve transformatörlerin sargıları, jeneratörler ve baskı devre kartlarındaki iletken yollar bakırdan "
     u"yapılır. Isıyı da çok iyi ilettiği için kalorifer ve klima borularında, ısı değiştiricilerde, "
     u"radyatörlerde ve mutfak kaplarında kullanılır. Korozyona dayanıklı olduğundan su tesisatı borularında ve "
     u"çatı kaplamalarında tercih edilir. Bakırın çinko ile yaptığı alaşım pirinç; musluklarda, armatürlerde, "
     u"müzik aletlerinde ve mermi kovanlarında, kalay ile yaptığı alaşım tunç (bronz) ise heykellerde, çanlarda "
     u"ve makine yataklarında kullanılır. Madeni paraların çoğunda bakır alaşımları bulunur. Bakır sülfat, "
     u"tarımda bağ ve bahçelerde mantar hastalıklarına karşı kullanılan bordo bulamacının temelini oluşturur. "
     u"Bakır bileşikleri ahşap koruyucularda ve gemi altı boyalarında da kullanılır. Bakır yüzeylerde mikroplar "
     u"uzun süre yaşayamadığı için hastanelerde kapı kolları gibi sık dokunulan yüzeylerde bakır alaşımları "
     u"tercih edilir. Bakır, insan vücudu için de gerekli bir iz elementtir."},
    {30, // Çinko
     u" Üretilen çinkonun yaklaşık yarısı, demir ve çeliği paslanmaya karşı korumak için yapılan galvaniz kaplamada "
     u"kullanılır; sac, tel, boru, direk ve çit gibi çelik ürünler erimiş çinkoya daldırılarak kaplanır. Çinko, "
     u"bakırla birlikte pirinç alaşımının temel bileşenidir. Çinko döküm alaşımları; otomobil parçaları, kapı "
     u"kolları, kilitler ve oyuncaklar gibi ayrıntılı parçaların dökümünde kullanılır. Çinko, çinko-karbon ve "
     u"alkalin pillerin negatif elektrodunu oluşturur. Çinko oksit; otomobil lastiklerinin üretiminde, boyalarda, "
     u"seramiklerde, güneş kremlerinde ve pişik kremlerinde kullanılır. Gemilerde ve boru hatlarında kurban anot "
     u"olarak korozyonu önler. Çinko, bağışıklık sistemi için gerekli bir iz element olduğundan besin takviyelerine "
     u"ve gübrelere de eklenir."},
    {31, // Galyum
     u" Galyumun en önemli kullanım alanı yarı iletken sanayisidir. Galyum arsenür ve galyum nitrür; ışık yayan "
     u"diyotların (LED), lazer diyotların, güneş pillerinin ve cep telefonlarında kullanılan yüksek frekanslı "
     u"devrelerin yapımında kullanılır. Mavi ve beyaz LED'ler galyum nitrür sayesinde geliştirilmiştir. Galyum, "
     u"avuç içinde eriyecek kadar düşük bir erime noktasına sahiptir; galyum-indiyum-kalay alaşımı cıvalı "
     u"termometrelerin yerine kullanılır. Radyoaktif galyum-67 ve galyum-68 izotopları tıpta görüntüleme amacıyla "
     u"kullanılır."},
    {32, // Germanyum
     u" Germanyum, ilk transistörlerin yapımında kullanılan yarı iletken elementtir. Günümüzde en çok fiber optik "
     u"kabloların çekirdeğinde, ışığın kırılma indisini artırmak için germanyum dioksit hâlinde kullanılır. "
     u"Kızılötesi ışınları geçirdiği için gece görüş cihazlarının ve termal kameraların merceklerinde kullanılır. "
     u"Silisyum-germanyum alaşımları yüksek hızlı devrelerde, germanyum altlıklar ise uydularda kullanılan verimli "
     u"güneş pillerinde yer alır. Polyester (PET) üretiminde katalizör olarak da kullanılır."},
    {33, // Arsenik
     u" Arsenik, zehirli olmasına karşın az miktarda birçok alanda kullanılır. Galyum arsenür yarı iletkeni, "
     u"LED'lerde, lazerlerde ve yüksek frekanslı elektronik devrelerde kullanılır; arsenik, silisyuma katkı "
     u"maddesi olarak da eklenir. Kurşuna az miktarda katılan arsenik, akümülatör plakalarının ve av "
     u"saçmalarının sertliğini artırır. Geçmişte tarım ilaçlarında ve ahşap koruyucularda yaygın olarak "
     u"kullanılmış, zehirliliği nedeniyle bu kullanımlar büyük ölçüde yasaklanmıştır. Arsenik trioksit, bazı "
     u"lösemi türlerinin tedavisinde ilaç olarak kullanılır."},
    {34, // Selenyum
     u" Selenyum, ışığa duyarlı bir elementtir; iletkenliği ışıkla arttığı için fotosellerde, ışık ölçerlerde "
     u"ve eskiden fotokopi makinelerinin tamburlarında kullanılmıştır. Cam sanayisinde camdaki demirin verdiği "
     u"yeşil rengi gidermek ya da cama kırmızı renk vermek için eklenir. Bakır-indiyum-galyum-selenyum (CIGS) "
     u"ince film güneş pillerinin yapısında yer alır. Selenyum sülfür, kepek önleyici şampuanlarda kullanılır. "
     u"Selenyum, vücut için gerekli bir iz element olduğundan besin takviyelerine ve hayvan yemlerine katılır."},
    {35, // Brom
     u" Brom bileşiklerinin en önemli kullanım alanı, plastiklerin, elektronik devre kartlarının ve kumaşların "
     u"yanmasını geciktiren alev geciktiricilerdir. Petrol ve doğal gaz kuyularının sondajında kullanılan yoğun "
     u"sıvılar kalsiyum bromür ve çinko bromür içerir. Gümüş bromür, fotoğraf filmlerinde ışığa duyarlı madde "
     u"olarak kullanılmıştır. Brom bileşikleri; su arıtmada ve havuzlarda mikrop öldürücü olarak, ilaç ve boya "
     u"üretiminde kullanılır. Geçmişte potasyum bromür yatıştırıcı ve sara ilacı olarak kullanılmıştır."},
    {36, // Kripton
     u" Kripton, en çok aydınlatmada kullanılır; bazı akkor ampullerin, floresan lambaların ve havalimanı pist "
     u"ışıklarının içi kriptonla doldurulur. Fotoğraf flaşlarında ve kripton florür lazerlerinde kullanılır. Isı "
     u"yalıtımı yüksek çift camlı pencerelerin arasını doldurmakta da kullanılır. 1960-1983 yılları arasında "
     u"metrenin tanımı, kripton-86 atomunun yaydığı ışığın dalga boyuna dayanıyordu."},
    {37, // Rubidyum
     u" Rubidyum, atom saatlerinin yapımında kullanılır; bu saatler uydu konum belirleme (GPS) sistemlerinde ve "
     u"haberleşme şebekelerinde zaman ölçümünü sağlar. Fotosellerde ve özel camların yapımında kullanılır. "
     u"Bilimsel araştırmalarda, atomların lazerlerle soğutulması deneylerinde sıkça tercih edilir. Radyoaktif "
     u"rubidyum-82, kalp görüntülemesinde kullanılır."},
    {38, // Stronsiyum
     u" Stronsiyum bileşikleri, yandığında parlak kırmızı renk verdiği için havai fişeklerde ve işaret "
     u"fişeklerinde kullanılır. Stronsiyum ferrit, hoparlörlerde ve buzdolabı kapılarında kullanılan ucuz kalıcı "
     u"mıknatısların yapımında kullanılır. Eski renkli televizyonların ekran tüplerinde X ışınlarını soğurmak için "
     u"cama katılmıştır. Stronsiyum-90 izotopu, uzak bölgelerdeki cihazlara enerji veren radyoizotop "
     u"jeneratörlerinde kullanılmıştır; stronsiyum-89 ise kemiğe yayılmış kanserlerin ağrısını azaltmak için "
     u"kullanılır."},
    {39, // İtriyum
     u" İtriyum oksit, eski renkli televizyon tüplerinde kırmızı rengi veren fosforların yapısında bulunur. "
     u"İtriyum-alüminyum granat (YAG) kristali, seryumla katkılandığında beyaz LED'lerin fosforu olur; neodimyumla "
     u"katkılandığında ise tıpta ve sanayide kullanılan güçlü lazerlerin ışık üreten ortamını oluşturur. Zirkonyum "
     u"oksite katılan itriyum oksit, bu seramiği sağlamlaştırır; bu seramik diş kaplamalarında ve yakıt pillerinde "
     u"kullanılır. Radyoaktif itriyum-90, bazı kanser türlerinin tedavisinde kullanılır. İtriyum, yüksek sıcaklık "
     u"süper iletkenlerinin de bileşenidir."},
    {40, // Zirkonyum
     u" Zirkonyum, nötronları çok az soğurduğu ve korozyona dayanıklı olduğu için nükleer reaktörlerde yakıt "
     u"çubuklarının kılıflarında kullanılır. Kimya sanayisinde aşındırıcı asitlere dayanıklı boruların, "
     u"pompaların ve vanaların yapımında tercih edilir. Zirkonyum oksit (zirkonya), çok sert ve ısıya dayanıklı "
     u"bir seramik olarak fırın astarlarında, seramik bıçaklarda ve diş kaplamalarında; kübik zirkonya ise elmas "
     u"taklidi süs taşı olarak kullanılır. Zirkon minerali döküm kalıplarında ve seramik sırlarında opaklaştırıcı "
     u"olarak kullanılır."},
    {41, // Niyobyum
     u" Niyobyum, en çok ferroniyobyum hâlinde çeliğe katılır; az miktarda niyobyum içeren yüksek dayanımlı "
     u"çelikler doğal gaz boru hatlarında, köprülerde ve otomobil gövdelerinde kullanılır. Niyobyum-titanyum ve "
     u"niyobyum-kalay alaşımları, MR cihazlarında ve parçacık hızlandırıcılarında kullanılan süper iletken "
     u"mıknatısların tellerini oluşturur. Jet motorlarında ve roket nozullarında ısıya dayanıklı alaşımlarda "
     u"kullanılır. Vücuda uyumlu olduğundan takılarda ve tıbbi implantlarda da kullanılır."},
    {42, // Molibden
     u" Üretilen molibdenin büyük bölümü çeliğe ve dökme demire katılır; molibden, çeliğin yüksek sıcaklıkta "
     u"sağlamlığını, sertliğini ve korozyon direncini artırır. Molibdenli çelikler boru hatlarında, uçak ve füze "
     u"parçalarında, takım çeliklerinde ve paslanmaz çeliklerde kullanılır. Erime noktası çok yüksek olduğundan "
     u"fırınların ısıtıcı elemanlarında ve elektrotlarda kullanılır. Molibden disülfür, yüksek sıcaklığa "
     u"dayanıklı katı bir yağlayıcıdır. Petrol rafinerilerinde kükürdün uzaklaştırılmasında katalizör olarak "
     u"kullanılır. Molibden bitkiler için de gerekli bir iz elementtir."},
    {43, // Teknesyum
     u" Tıp ve eczacılık araştırmalarında, radyasyon kaynağı olarak kullanılır."},
    {44, // Rutenyum
     u" Rutenyum, platin ve palladyuma az miktarda katılarak bu metallerin sertliğini artırır; bu alaşımlar "
     u"elektrik kontaklarında kullanılır. Bilgisayar sabit disklerinin manyetik katmanlarında ve çip "
     u"dirençlerinde kullanılır. Amonyak üretiminde ve organik sentezlerde katalizör olarak değerlendirilir. "
     u"Rutenyum bileşikleri, boya duyarlı güneş pillerinde ve kanser ilacı araştırmalarında kullanılır."},
    {45, // Rodyum
     u" Üretilen rodyumun büyük bölümü, otomobillerin egzoz sistemlerindeki katalitik dönüştürücülerde kullanılır; "
     u"rodyum, zararlı azot oksitlerini azot gazına dönüştürür. Nitrik asit ve asetik asit üretiminde katalizör "
     u"olarak kullanılır. Işığı çok iyi yansıttığı için aynalarda, ışıldaklarda ve takıların parlak "
     u"kaplamasında kullanılır. Platin-rodyum alaşımları, yüksek sıcaklık ölçen termokupllarda ve cam elyafı "
     u"üretiminde kullanılır."},
    {46, // Palladyum
     u" Palladyumun en önemli kullanım alanı, otomobil egzozlarındaki katalitik dönüştürücülerdir; burada karbon "
     u"monoksit ve yanmamış hidrokarbonların zararsız hâle getirilmesini sağlar. Elektronik sanayisinde çok "
     u"katmanlı seramik kondansatörlerde ve bağlantı uçlarının kaplanmasında kullanılır. Diş hekimliğinde dolgu ve "
     u"kuron alaşımlarında, kuyumculukta beyaz altın alaşımlarında kullanılır. Kimya sanayisinde hidrojenleme "
     u"tepkimelerinde katalizör olarak yaygın biçimde kullanılır. Hacminin yüzlerce katı hidrojeni soğurabildiği "
     u"için hidrojenin arıtılmasında ve depolanmasına yönelik araştırmalarda kullanılır."},
    {47, // Gümüş
     u" Gümüş, tüm metaller içinde elektriği ve ısıyı en iyi ileten metaldir. Bu özelliği sayesinde elektrik "
     u"kontaklarında, anahtarlarda, baskı devrelerde, iletken yapıştırıcılarda ve güneş pillerinin iletken "
     u"yollarında kullanılır. Gümüş oksit pilleri saatlerde, işitme cihazlarında ve uzay araçlarında kullanılır. "
     u"Parlak ve işlenmesi kolay olduğu için eski çağlardan beri takılarda, sofra takımlarında ve madeni "
     u"paralarda kullanılmaktadır. Gümüş halojenürler ışığa duyarlı olduğundan klasik fotoğraf filmlerinin ve "
     u"röntgen filmlerinin temel maddesidir. Işığı en iyi yansıtan metal olduğu için ayna yapımında ve ısı "
     u"yansıtan camların kaplanmasında kullanılır. Mikrop öldürücü özelliğinden; yara örtülerinde, su arıtma "
     u"filtrelerinde, tıbbi aletlerde ve kumaşlarda yararlanılır. Gümüş, diş dolgusunda kullanılan amalgamın ve "
     u"bazı lehim alaşımlarının yapısında da bulunur. Etilen oksit ve formaldehit üretiminde katalizör olarak "
     u"kullanılır. Gümüş iyodür, yapay yağmur oluşturmak amacıyla bulutlara serpilir."},
    {48, // Kadmiyum
     u" Kadmiyum, en çok şarj edilebilir nikel-kadmiyum pillerinde kullanılmıştır; zehirliliği nedeniyle bu "
     u"kullanım giderek azalmaktadır. Çeliği korozyona karşı korumak için yapılan kaplamalarda, özellikle uçak ve "
     u"deniz araçlarının parçalarında kullanılır. Kadmiyum sülfür ve kadmiyum selenür, plastiklere ve seramiklere "
     u"sarı, turuncu ve kırmızı renk veren pigmentlerdir. Kadmiyum tellürür ince film güneş pillerinde kullanılır. "
     u"Nötron soğurma yeteneği nedeniyle nükleer reaktörlerin kontrol çubuklarında da yer alır."},
    {49, // İndiyum
     u" İndiyumun en önemli kullanım alanı indiyum kalay oksittir; bu saydam ve elektriği ileten madde, "
     u"dokunmatik ekranların, düz panel televizyonların, bilgisayar ekranlarının ve güneş pillerinin yapımında "
     u"kullanılır. Düşük erime noktalı lehim alaşımlarında ve sızdırmazlık contalarında kullanılır. İndiyum fosfür "
     u"ve indiyum galyum arsenür, fiber optik haberleşmede kullanılan lazer ve dedektörlerde yer alır. Nükleer "
     u"reaktörlerin kontrol çubuklarında kullanılan gümüş-indiyum-kadmiyum alaşımının bileşenidir."},
    {50, // Kalay
     u" Kalay, korozyona dayanıklı ve zehirsiz olduğundan, konserve kutularının yapımında kullanılan ince çelik "
     u"sacların kaplanmasında kullanılır; kalayla kaplanmış bu saca teneke denir. Elektronik devrelerde "
     u"kullanılan lehim alaşımlarının ana bileşenidir; kurşunsuz lehimlerin büyük bölümü kalay, gümüş ve "
     u"bakırdan oluşur. Bakırla yaptığı alaşım tunç (bronz), heykel, çan ve makine yataklarında kullanılır. Bakır "
     u"kapların iç yüzeyinin kalaylanması, yemeklerin bakırla temas etmesini önleyen geleneksel bir yöntemdir. "
     u"Düz pencere camı (float cam), erimiş kalay banyosunun üzerinde yüzdürülerek üretilir. Kalay bileşikleri "
     u"PVC plastiklerin ısıya karşı dengelenmesinde ve cam yüzeylerinin kaplanmasında kullanılır; indiyum kalay "
     u"oksit ise dokunmatik ekranlarda yer alır."},
    {51, // Antimon
     u" Antimonun en önemli kullanım alanı, antimon trioksit hâlinde plastiklerde, kumaşlarda ve elektronik cihaz "
     u"kasalarında kullanılan alev geciktiricilerdir. Kurşuna katıldığında onu sertleştirdiği için akümülatör "
     u"plakalarında, saçmalarda, kablo kılıflarında ve eski matbaa harflerinde kullanılmıştır. Yarı iletken "
     u"sanayisinde katkı maddesi olarak kullanılır. Antimon bileşikleri cam ve seramiklerde renk giderici ve "
     u"opaklaştırıcı olarak kullanılır. Antik Çağ'da antimon sülfür, göz boyası (sürme) olarak kullanılmıştır."},
    {52, // Tellür
     u" Tellürün en önemli kullanımı, kadmiyum tellürür ince film güneş pillerinin yapımıdır. Bizmut tellürür, "
     u"elektrik akımıyla soğutma yapan ve sıcaklık farkından elektrik üreten termoelektrik aygıtlarda kullanılır. "
     u"Çeliğe ve bakıra az miktarda katıldığında bu metallerin işlenmesini kolaylaştırır. Kauçuğun "
     u"vulkanizasyonunda, yeniden yazılabilir optik disklerde ve camların renklendirilmesinde de kullanılır."},
    {53, // İyot
     u" İyot, insan vücudunda tiroit hormonlarının yapımı için gereklidir; iyot eksikliğinden kaynaklanan guatrı "
     u"önlemek amacıyla sofra tuzuna potasyum iyodür ya da potasyum iyodat katılır. İyot tentürü ve povidon iyot, "
     u"yaraların ve ameliyat bölgesinin mikroplardan arındırılmasında kullanılan antiseptiklerdir. İyotlu "
     u"bileşikler, röntgen ve bilgisayarlı tomografi çekimlerinde kontrast madde olarak kullanılır. Radyoaktif "
     u"iyot-131, tiroit kanserinin ve aşırı çalışan tiroit bezinin tedavisinde kullanılır. Nükleer kazalardan sonra "
     u"tiroit bezinin radyoaktif iyodu almasını önlemek için potasyum iyodür tabletleri verilir. İyot, asetik asit "
     u"üretiminde katalizör bileşeni olarak kullanılır ve hayvan yemlerine katılır. Sıvı kristal ekranlarda "
     u"kullanılan polarize filtrelerin yapımında da iyottan yararlanılır."},
    {54, // Ksenon
     u" Ksenon, otomobil farlarında, sinema projektörlerinde ve fotoğraf flaşlarında kullanılan, gün ışığına "
     u"benzer parlak ışık veren lambalarda kullanılır. Uzay araçlarının iyon motorlarında itici gaz olarak "
     u"kullanılır. Tıpta genel anestezi gazı olarak ve akciğerlerin görüntülenmesinde kullanılır. Yarı iletken "
     u"üretiminde kullanılan eksimer lazerlerde ve karanlık madde araştırmalarında kullanılan dedektörlerde de yer "
     u"alır."},
    {55, // Sezyum
     u" Sezyum, atom saatlerinin yapımında kullanılır; saniyenin uluslararası tanımı, sezyum-133 atomunun yaydığı "
     u"ışınımın frekansına dayanır. Petrol ve doğal gaz kuyularının sondajında, sezyum format çözeltisi yoğun "
     u"sondaj sıvısı olarak kullanılır. Işığa duyarlı olduğu için fotosellerde ve gece görüş cihazlarının görüntü "
     u"yükselteç tüplerinde kullanılır. Radyoaktif sezyum-137, kanser tedavisinde ve sanayide yoğunluk ve kalınlık "
     u"ölçen cihazlarda ışın kaynağı olarak kullanılır."},
    {56, // Baryum
     u" Baryum sülfat, X ışınlarını geçirmediği için mide ve bağırsakların röntgen çekimlerinde kontrast madde "
     u"olarak hastalara içirilir. Petrol ve doğal gaz kuyularının sondajında, ağırlaştırıcı olarak sondaj çamuruna "
     u"barit (baryum sülfat) katılır; üretilen baritin büyük kısmı bu amaçla kullanılır. Baryum sülfat boyalarda, "
     u"plastiklerde ve kâğıtta beyaz dolgu maddesi olarak kullanılır. Baryum nitrat, havai fişeklere yeşil renk "
     u"verir. Baryum karbonat seramik ve cam yapımında, baryum ferrit ise kalıcı mıknatıslarda kullanılır. "
     u"Metalik baryum, vakum tüplerinde kalan gazları tutmak için kullanılmıştır."},
    {57, // Lantan
     u" Lantan, hibrit otomobillerde kullanılan nikel-metal hidrür pillerinin negatif elektrodunu oluşturan "
     u"alaşımın temel bileşenidir. Lantan oksit, kırılma indisi yüksek ve ışığı az dağıtan optik camların yapımında "
     u"kullanılır; fotoğraf makinesi ve teleskop mercekleri bu camlardan yapılır. Petrol rafinerilerinde ağır "
     u"petrol kesimlerinin parçalanmasında kullanılan katalizörlerde bulunur. Sinema projektörlerinde ve stüdyo "
     u"ışıklarında kullanılan karbon ark lambalarında da kullanılmıştır."},
    {58, // Seryum
     u" Seryum, nadir toprak elementleri içinde en bol bulunanıdır. Seryum oksit, cam ve mercek yüzeylerinin "
     u"cilalanmasında kullanılan en önemli parlatma tozudur. Otomobillerin katalitik dönüştürücülerinde oksijen "
     u"depolayıcı olarak görev yapar. Demir ve diğer nadir toprak metalleriyle yaptığı alaşım (ferroseryum), "
     u"çakmaklarda kıvılcım çıkaran çakmak taşı olarak kullanılır. Kendi kendini temizleyen fırınların iç "
     u"yüzeylerinde, morötesi ışınları süzmek için camlarda ve beyaz LED'lerin fosforlarında da kullanılır."},
    {59, // Praseodmiyum
     u" Neodimyum-demir-bor mıknatıslarına katılarak güçlü kalıcı mıknatısların yapımında kullanılır. "
     u"Magnezyumla yaptığı alaşımlar uçak motorlarında kullanılır. Cama ve seramiklere sarı renk verir; kaynakçı "
     u"ve cam üfleyici gözlüklerinin camlarında parlak sarı ışığı süzmek amacıyla neodimyumla birlikte "
     u"(didimyum camı) kullanılır."},
    {60, // Neodinyum
     u" Neodimyumun en önemli kullanım alanı, bilinen en güçlü kalıcı mıknatıslar olan neodimyum-demir-bor "
     u"mıknatıslarıdır. Bu mıknatıslar elektrikli ve hibrit otomobillerin motorlarında, rüzgâr türbinlerinin "
     u"jeneratörlerinde, bilgisayar sabit disklerinde, hoparlörlerde, kulaklıklarda ve cep telefonlarında "
     u"kullanılır. Neodimyum katkılı itriyum-alüminyum granat (Nd:YAG) kristalleri, tıpta ve sanayide kullanılan "
     u"lazerlerin yapımında kullanılır. Cama mor renk verir ve kaynakçı gözlüklerinde de kullanılır."},
    {61, // Prometyum
     u" Radyoaktif prometyum-147, uzun ömürlü nükleer pillerde ve kendiliğinden ışıyan boyalarda kullanılmıştır. "
     u"Kalınlık ölçen cihazlarda beta ışını kaynağı olarak ve araştırmalarda kullanılır."},
    {62, // Samaryum
     u" Samaryum, kobaltla birlikte yüksek sıcaklıklarda bile mıknatıslığını koruyan samaryum-kobalt "
     u"mıknatıslarının yapımında kullanılır; bu mıknatıslar askeri ve havacılık aygıtlarında tercih edilir. "
     u"Radyoaktif samaryum-153, kemiğe yayılmış kanserlerin yol açtığı ağrının tedavisinde kullanılır. Nötron "
     u"soğurduğu için nükleer reaktörlerin kontrol çubuklarında da kullanılır."},
    {63, // Europyum
     u" Işık yayan fosforların yapımında kullanılır: eski renkli televizyon ekranlarında kırmızı rengi bu elementin "
     u"bileşikleri verir; floresan lambalarda ve beyaz LED'lerde de bu bileşiklerden yararlanılır. Avro "
     u"banknotlarında sahteciliği önlemek için kullanılan ve morötesi ışık altında parlayan mürekkeplerde bulunur. "
     u"Nötron soğurduğu için nükleer reaktörlerin kontrol çubuklarında da kullanılır."},
    {64, // Gadalinyum
     u" Bileşikleri, manyetik rezonans (MR) görüntülemesinde kontrast madde olarak damardan verilir ve dokuların "
     u"daha net görüntülenmesini sağlar. Nötronları çok güçlü soğurduğundan nükleer reaktörlerde kontrol "
     u"çubuklarında ve yakıtın içinde nötron soğurucu olarak kullanılır. Gadolinyum oksisülfür, röntgen "
     u"cihazlarının görüntüyü güçlendiren ekranlarında kullanılır. Demir ve krom alaşımlarına katıldığında "
     u"yüksek sıcaklığa dayanıklılıklarını artırır; manyetik soğutma araştırmalarında da kullanılır."},
    {65, // Terbiyum
     u" Terbiyum, floresan lambalarda ve ekranlarda yeşil rengi veren fosforlarda kullanılır. "
     u"Terbiyum-disprosyum-demir alaşımı (Terfenol-D), manyetik alanda boyu değişen bir malzemedir; sonar "
     u"cihazlarında ve hassas hareket düzeneklerinde kullanılır. Neodimyum mıknatıslara katılarak bu "
     u"mıknatısların yüksek sıcaklıkta mıknatıslığını korumasını sağlar."},
    {66, // Disprosyum
     u" Disprosyum, neodimyum-demir-bor mıknatıslarına katılarak bu mıknatısların yüksek sıcaklıklarda "
     u"mıknatıslığını yitirmesini önler; bu nedenle elektrikli otomobil motorlarında ve rüzgâr türbinlerinde "
     u"kullanılan mıknatıslarda önemlidir. Nötron soğurduğu için nükleer reaktörlerin kontrol çubuklarında, "
     u"ayrıca lazerlerde ve metal halojenür lambalarda kullanılır."},
    {67, // Holmiyum
     u" Nötron soğurma özelliği nedeniyle, nükleer santrallerde kontrol çubuklarının yapısına katılır."},
    {68, // Erbiyum
     u" Erbiyum, fiber optik haberleşmede sinyallerin uzun mesafelere taşınmasını sağlayan erbiyum katkılı fiber "
     u"yükselteçlerde kullanılır. Erbiyum lazerleri, dermatolojide cilt yenilemede ve diş hekimliğinde "
     u"kullanılır. Erbiyum oksit cama ve porselene pembe renk verir; güneş gözlüklerinde ve takılarda bu amaçla "
     u"kullanılır. Vanadyum gibi metallere katıldığında işlenebilirliklerini artırır."},
    {69, // Tulyum
     u" Tulyum, nadir toprak elementleri içinde en az bulunanlardan biridir. Radyoaktif tulyum-170 izotopu, "
     u"taşınabilir röntgen cihazlarında ışın kaynağı olarak kullanılır. Tulyum katkılı lazerler cerrahide, "
     u"özellikle böbrek taşlarının kırılmasında ve prostat tedavisinde kullanılır."},
    {70, // Yiterbiyum
     u" Sezyum saatlerinden de kararlı çalışan deneysel optik atom saatlerinin yapımında kullanılır. Bu elementle "
     u"katkılanmış fiber lazerler, metallerin kesilmesinde ve kaynağında kullanılır. Paslanmaz çeliğin tane "
     u"yapısını iyileştirmek için katılır; elektrik direnci basınçla değiştiğinden deprem ve patlama dalgalarını "
     u"ölçen basınç algılayıcılarında kullanılır."},
    {71, // Lutesyum
     u" Lutesyum, çok pahalı olduğu için az kullanılır. Lutesyum oksiortosilikat kristalleri, pozitron emisyon "
     u"tomografisi (PET) cihazlarının dedektörlerinde kullanılır. Radyoaktif lutesyum-177, prostat kanseri ve "
     u"bazı tümörlerin hedefe yönelik tedavisinde kullanılır. Petrol rafinerilerinde katalizör olarak da "
     u"kullanılabilir."},
    {72, // Hafniyum
     u" Hafniyum, nötronları çok iyi soğurduğu için nükleer reaktörlerin, özellikle nükleer denizaltı "
     u"reaktörlerinin kontrol çubuklarında kullanılır. Nikel esaslı süper alaşımlara katılarak jet motorlarının "
     u"türbin kanatlarının yüksek sıcaklığa dayanımını artırır. Hafniyum oksit, modern mikroçiplerin "
     u"transistörlerinde yalıtkan katman olarak kullanılır. Plazma kesme makinelerinin elektrot uçlarında da "
     u"hafniyum bulunur."},
    {73, // Tantal
     u" Tantalın en önemli kullanım alanı, cep telefonlarında, bilgisayarlarda ve otomobil elektroniğinde "
     u"kullanılan küçük ve yüksek kapasiteli tantal kondansatörlerdir. Vücut sıvılarından etkilenmediği ve "
     u"dokulara uyumlu olduğu için kemik implantlarında, cerrahi dikiş tellerinde ve kafatası plakalarında "
     u"kullanılır. Korozyona çok dayanıklı olduğundan kimya tesislerinde, yüksek erime noktası nedeniyle de jet "
     u"motoru alaşımlarında ve fırın parçalarında kullanılır. Tantal karbür, kesici takımların yapımında yer "
     u"alır."},
    {74, // Tungsten
     u" Tungsten, tüm metaller içinde en yüksek erime noktasına (3422 °C) sahip olanıdır. Bu özelliği nedeniyle "
     u"akkor telli ampullerin flamanlarında, röntgen tüplerinin hedeflerinde, elektron tüplerinde ve TIG kaynağının "
     u"erimeyen elektrotlarında kullanılır. Üretilen tungstenin büyük kısmı, elmasa yakın sertlikteki tungsten "
     u"karbür hâlinde kullanılır; bu sert metalden matkap uçları, torna kalemleri, maden ve tünel açma "
     u"makinelerinin kesici uçları ve tükenmez kalemlerin bilyeleri yapılır. Yüksek hız çeliklerine katıldığında, "
     u"sıcakta sertliğini koruyan kesici takımlar elde edilir. Yoğunluğu çok yüksek olduğundan uçaklarda denge "
     u"ağırlığı, radyasyon kalkanı, zırh delici mermi çekirdeği ve golf sopalarının ağırlığı olarak kullanılır."},
    {75, // Renyum
     u" Renyum, nikel esaslı süper alaşımlara katılarak jet motorlarının türbin kanatlarının yüksek sıcaklıklarda "
     u"sağlamlığını korumasını sağlar; üretilen renyumun büyük bölümü bu amaçla kullanılır. Platin-renyum "
     u"katalizörleri, yüksek oktanlı benzin üretiminde kullanılır. Tungsten-renyum alaşımları, yüksek sıcaklık "
     u"ölçen termokupllarda ve röntgen tüplerinde kullanılır."},
    {76, // Osmiyum
     u" Osmiyum, bilinen en yoğun elementtir. Çok sert ve aşınmaya dayanıklı olduğundan, iridyumla yaptığı "
     u"alaşımlar hâlinde dolma kalem uçlarında, pusula iğnelerinde ve elektrik kontaklarında kullanılır. Osmiyum "
     u"tetroksit, elektron mikroskobunda biyolojik dokuların boyanmasında ve parmak izi belirlemede kullanılır."},
    {77, // İridyum
     u" İridyum, korozyona en dayanıklı metaldir. Platinle yaptığı alaşımdan, eskiden metrenin ve kilogramın "
     u"uluslararası ölçü örnekleri yapılmıştır. Otomobil bujilerinin uçlarında, dolma kalem uçlarında ve "
     u"elektrik kontaklarında kullanılır. İridyum potalar, yüksek sıcaklıkta kristal büyütmede kullanılır. "
     u"Radyoaktif iridyum-192, kaynak ve döküm parçalarının radyografik muayenesinde ve kanser tedavisinde "
     u"(brakiterapi) kullanılır."},
    {78, // Platin
     u" Platinin en önemli kullanım alanlarından biri, otomobil egzozlarındaki katalitik dönüştürücülerdir; "
     u"burada zararlı gazları daha az zararlı maddelere dönüştürür. Kimya sanayisinde nitrik asit üretiminde ve "
     u"petrol rafinerilerinde benzinin oktan sayısını yükseltmede katalizör olarak kullanılır. Yakıt pillerinin "
     u"elektrotlarında da platin katalizörler bulunur. Değerli ve kararmayan bir metal olduğu için kuyumculukta "
     u"yüzük ve takı yapımında kullanılır. Laboratuvarlarda kroze, elektrot ve termokupl olarak; tıpta kalp "
     u"pillerinin elektrotlarında ve diş hekimliğinde kullanılır. Bir platin bileşiği olan sisplatin, birçok "
     u"kanser türünün tedavisinde kullanılan önemli bir ilaçtır. Cam elyafı üretiminde kullanılan fırın "
     u"memeleri ve bazı sabit disklerin manyetik katmanları da platin içerir."},
    {79, // Altın
     u" Altın, tarih boyunca değerli bir metal olarak para birimi, birikim aracı ve süs eşyası olarak "
     u"kullanılmıştır. Günümüzde de üretilen altının büyük bölümü takı ve mücevher yapımında kullanılır; merkez "
     u"bankaları ise altını rezerv olarak saklar. Saf altın çok yumuşak olduğu için takılarda gümüş, bakır ve "
     u"palladyumla alaşım hâlinde kullanılır; alaşımdaki altın oranı ayar ile belirtilir. Altın kararmadığı, "
     u"paslanmadığı ve elektriği çok iyi ilettiği için elektronik cihazların bağlantı uçlarında, kontaklarında ve "
     u"mikroçiplerin bağlantı tellerinde kullanılır. Diş hekimliğinde kuron ve köprü yapımında, tıpta ise bazı "
     u"romatizma ilaçlarında kullanılmıştır. Çok ince yapraklar hâlinde dövülebildiği için kubbelerin, çerçevelerin "
     u"ve süs eşyalarının yaldızlanmasında kullanılır. Kızılötesi ışınları çok iyi yansıttığından uydularda ve "
     u"astronot kasklarının vizörlerinde ince altın kaplama bulunur."},
    {80, // Civa
     u" Cıva, oda sıcaklığında sıvı olan tek metaldir. Bu özelliği nedeniyle termometrelerde, barometrelerde, "
     u"tansiyon aletlerinde ve elektrik anahtarlarında kullanılmıştır; zehirliliği yüzünden günümüzde bu "
     u"kullanımların çoğu yasaklanmaktadır. Floresan lambaların ve tasarruflu ampullerin içinde az miktarda cıva "
     u"buharı bulunur. Gümüş, kalay ve bakırla yaptığı alaşım (amalgam) diş dolgusu olarak kullanılmıştır. Klor "
     u"ve sodyum hidroksit üretiminde elektrot olarak kullanılmıştır. Küçük ölçekli altın madenciliğinde altını "
     u"cevherden ayırmak için kullanılır; bu uygulama ciddi çevre kirliliğine yol açar."},
    {81, // Talyum
     u" Talyum çok zehirli olduğu için kullanımı sınırlıdır. Talyum sülfat eskiden fare ve böcek zehri olarak "
     u"kullanılmış, günümüzde birçok ülkede yasaklanmıştır. Radyoaktif talyum-201, kalp kasının kanlanmasını "
     u"gösteren sintigrafi çekimlerinde kullanılır. Talyum bileşikleri kızılötesi ışınları geçiren optik camlarda "
     u"ve gama ışını dedektörlerinde (talyum katkılı sodyum iyodür) kullanılır."},
    {82, // Kurşun
     u" Üretilen kurşunun büyük bölümü, otomobillerde ve kesintisiz güç kaynaklarında kullanılan kurşun asit "
     u"akümülatörlerinde kullanılır. Yoğunluğu yüksek olduğu için röntgen odalarında, nükleer tesislerde ve diş "
     u"hekimliğinde radyasyondan korunmak amacıyla kalkan ve önlük olarak kullanılır. Kurşun; av saçmalarında, "
     u"mermilerde, olta ağırlıklarında, teknelerin salmalarında ve denge ağırlıklarında kullanılır. Yumuşak ve "
     u"korozyona dayanıklı olduğundan eskiden su borularında, çatı kaplamalarında ve kablo kılıflarında "
     u"kullanılmıştır. Kurşun oksit, kristal camlara parlaklık vermek için katılır. Geçmişte benzine katkı "
     u"maddesi ve boyalara pigment olarak katılmış, ancak zehirliliği nedeniyle bu kullanımlar yasaklanmıştır. "
     u"Kalayla yaptığı lehim alaşımları da yerini giderek kurşunsuz lehimlere bırakmaktadır."},
    {83, // Bizmut
     u" Bizmut, ağır metaller içinde zehirliliği çok düşük olanlardandır; bu nedenle kurşunun yerine av "
     u"saçmalarında, lehimlerde ve su tesisatı parçalarında kullanılmaya başlanmıştır. Düşük sıcaklıkta eriyen "
     u"bizmut alaşımları, otomatik yangın söndürme sistemlerinin başlıklarında ve elektrik sigortalarında "
     u"kullanılır. Bizmut bileşikleri, mide rahatsızlıklarının ve ülserin tedavisinde kullanılan ilaçlarda "
     u"bulunur. Bizmut oksiklorür, kozmetik ürünlerine inci parlaklığı verir."},
    {84, // Polonyum
     u" Polonyum-210, alfa ışınları yayan güçlü bir radyoaktif kaynaktır. Fabrikalarda, özellikle tekstil ve "
     u"kâğıt sanayisinde statik elektriği gideren cihazlarda kullanılır. Berilyumla karıştırıldığında nötron "
     u"kaynağı olarak kullanılır. Yaydığı ısı nedeniyle uzay araçlarında ısı kaynağı olarak da kullanılmıştır."},
    {85, BilinenKullanimYok}, // Astanin
    {86, // Radon
     u" Radon, radyoaktif bir gazdır. Eskiden kanser tedavisinde, küçük altın ya da cam kapsüllere doldurularak "
     u"tümörlerin içine yerleştirilmiştir. Yer altı sularında ve topraktaki radon miktarı, depremleri önceden "
     u"kestirme ve uranyum yataklarını arama çalışmalarında ölçülür. Bazı kaplıcalarda radonlu su ve havayla "
     u"tedavi uygulanmaktadır."},
    {87, BilinenKullanimYok}, // Fransiyum
    {88, // Radyum
     u" Radyum, geçmişte saat kadranlarının ve göstergelerin karanlıkta ışıması için kullanılan boyalarda "
     u"kullanılmış, ancak radyoaktifliği nedeniyle bu kullanım terk edilmiştir. Uzun yıllar kanser tedavisinde "
     u"ışın kaynağı olarak kullanılmıştır. Günümüzde radyum-223, kemiğe yayılmış prostat kanserinin tedavisinde "
     u"ilaç olarak kullanılır. Berilyumla karıştırılarak nötron kaynağı olarak da kullanılmıştır."},
    {89, // Aktinyum
     u" Nötron kaynağı olarak ve termoelektrik enerji üretiminde kullanılır."},
    {90, // Toryum
     u" Toryum oksit, erime noktası çok yüksek olduğu için ısıya dayanıklı potalarda ve eskiden gaz lambalarının "
     u"(lüks lambalarının) gömleklerinde kullanılmıştır. Tungstene katıldığında TIG kaynağı elektrotlarının ve "
     u"elektron tüplerinin katotlarının elektron yayma özelliğini artırır. Toryum oksitli camlar, kırılma indisi "
     u"yüksek merceklerin yapımında kullanılmıştır. Toryum-232 nötron yakaladığında bölünebilir uranyum-233'e "
     u"dönüştüğü için gelecekte nükleer yakıt kaynağı olarak kullanılması araştırılmaktadır."},
    {91, BilinenKullanimYok}, // Protoaktinyum
    {92, // Uranyum
     u" Uranyumun en önemli kullanım alanı, nükleer santrallerde yakıt olarak elektrik enerjisi üretimidir. "
     u"Doğal uranyumda yalnızca yaklaşık yüzde 0,7 oranında bulunan uranyum-235 izotopu, nötronlarla "
     u"bölündüğünde büyük miktarda enerji açığa çıkarır; çoğu reaktörde bu izotopun oranı yüzde 3-5'e "
     u"çıkarılarak (zenginleştirilerek) kullanılır. Bir kilogram uranyum-235'in tamamen bölünmesiyle açığa çıkan "
     u"enerji, yaklaşık üç bin ton kömürün yanmasıyla elde edilen enerjiye eşittir. Nükleer denizaltılar ve uçak "
     u"gemileri de uranyum yakıtlı reaktörlerle çalışır. Çok yoğun olan seyreltilmiş uranyum; uçaklarda denge "
     u"ağırlığı, radyasyon kalkanı ve zırh delici mermilerde kullanılır. Uranyum-238 reaktörlerde plütonyuma "
     u"dönüştürülebilir. Uranyum bileşikleri geçmişte cama sarı-yeşil, seramik sırlarına turuncu renk vermek için "
     u"kullanılmıştır. Uranyumun bilinen bir hızla kurşuna bozunması, kayaçların yaşının belirlenmesinde de "
     u"kullanılır."},
    {93, // Neptünyum
     u" Nötron belirleyici aygıtlarda kullanılır."},
    {94, // Plütonyum
     u" Plütonyum-239, uranyum-235 gibi bölünebilir bir izotoptur; nükleer santrallerde uranyum oksitle "
     u"karıştırılarak karışık oksit (MOX) yakıtı hâlinde kullanılır ve nükleer silahların yapımında kullanılmıştır. "
     u"Plütonyum-238 ise bozunurken sürekli ısı yaydığı için Voyager, Cassini, Curiosity ve Perseverance gibi uzay "
     u"araçlarına elektrik sağlayan radyoizotop termoelektrik jeneratörlerinde kullanılır. Eskiden bazı kalp "
     u"pillerinde de enerji kaynağı olarak kullanılmıştır."},
    {95, // Amerikiyum
     u" Amerikyum-241 izotopu, duman belirleyicilerinde kullanılmaktadır."},
    {96, // Küriyum
     u" Küriyum-244, Mars'a gönderilen keşif araçlarında kayaçların kimyasal bileşimini belirleyen alfa "
     u"parçacığı X ışını spektrometrelerinde ışın kaynağı olarak kullanılmıştır. Uzay araçları için radyoizotop "
     u"enerji kaynağı olarak da araştırılmıştır. Daha ağır elementlerin sentezinde hedef malzeme olarak "
     u"kullanılır."},
    {97, // Berkelyum
     u" Yalnızca bilimsel araştırmalarda kullanılır. Berkelyum-249, 117 numaralı elementin ilk kez "
     u"sentezlenmesinde hedef malzeme olarak kullanılmıştır."},
    {98, // Kaliforniyum
     u" Kaliforniyum-252 çok güçlü bir nötron kaynağıdır. Nükleer reaktörlerin ilk çalıştırılmasında başlatıcı "
     u"nötron kaynağı olarak, petrol kuyularında kayaç katmanlarının tanınmasında, metal yorgunluğunun ve "
     u"patlayıcıların belirlenmesinde ve bazı kanser türlerinin tedavisinde kullanılır. Altın ve gümüş "
     u"cevherlerinin aranmasında da yararlanılır."},
    {99, BilinenKullanimYok},  // Einsteinyum
    {100, BilinenKullanimYok}, // Fermiyum
    {101, // Mendeleviyum
     u" Çok az miktarda elde edilebildiği için yalnızca bilimsel araştırmalarda, ağır elementlerin "
     u"özelliklerinin incelenmesinde kullanılır."},
    {102, Kullanim101Sonrasi}, {103, Kullanim101Sonrasi}, {104, Kullanim101Sonrasi}, {105, Kullanim101Sonrasi},
    {106, Kullanim101Sonrasi}, {107, Kullanim101Sonrasi}, {108, Kullanim101Sonrasi}, {109, Kullanim101Sonrasi},
    {110, Kullanim101Sonrasi}, {111, Kullanim101Sonrasi}, {112, Kullanim101Sonrasi}, {113, Kullanim101Sonrasi},
    {114, Kullanim101Sonrasi}, {115, Kullanim101Sonrasi}, {116, Kullanim101Sonrasi},
};
// clang-format on

// Each row's number is written beside its text, so a row put in the wrong place stops the build.
constexpr bool SiraliMi()
{
    // Counts the rows checked. When every row passes, it ends equal to the table length.
    int z = 0;
    // A row fails if its number differs from its position, if its text is empty, or if its text
    // does not begin with a blank. The empty test comes before k.metin[0], so an empty view is
    // rejected without reading its first element. For example, swapping rows 3 and 4 puts 4 where
    // 3 is expected, and the check stops at the third row.
    for (const KullanimKaydi& k : KullanimMetinleri)
        if (k.atomNumarasi != ++z || k.metin.empty() || k.metin[0] != u' ')
            return false;
    // The count must also reach ElementSayisi. With rows numbered 1 to 116, this succeeds only
    // when ElementSayisi is 116. A dropped row leaves the count at 115. A row added at the end
    // makes it 117, and a row inserted in the middle breaks the numbering. Any of these fails the
    // build.
    return z == ElementSayisi;
}
// Because this holds before the program runs, KullanimMetni can index with atomNumarasi - 1 for
// every number its range check lets through. ElementSayisi, the upper bound that KullanimAlaniYaz2
// passes, is then the number of the last row of the table.
static_assert(SiraliMi(), "one usage paragraph per element, in atomic-number order, each beginning with a blank");

// ---------------------------------------------------------------------------------------------------
// Class descriptions
// ---------------------------------------------------------------------------------------------------

// Alkali metals
constexpr Metin AlkaliBaslik = u"Alkali Metaller";
// Opening paragraph of the alkali text. AlkaliParagraflari puts it first, so it is entry 4 of the
// detail list, after the blank, heading and blank lines. It is entry 2 of the 1A group list, after
// that list's single leading blank. One edit therefore shows in both windows. The backslash-quote
// pairs are escaped quotes and display as plain quote marks.
constexpr Metin AlkaliGiris =
    u"Periyodik tablonun 1A grubunda, hidrojenin altında yer alan lityum, sodyum, potasyum, rubidyum, sezyum ve "
    u"fransiyum elementlerine alkali metaller denir. Adları, Arapçada bitki külü anlamına gelen \"el-kali\" "
    u"sözcüğünden gelir; potasyum ve sodyum bileşikleri eskiden bitki külünden elde edilirdi.";
// A sub-heading that Ekle appends like any paragraph. Unlike the class heading, it gets no blank
// entries around it and sits directly between the introduction and the numbered properties.
constexpr Metin AlkaliOzellikBasligi = u"Alkali Metallerin Genel Özellikleri";
// The seven properties carry their numbers inside their own text, and nothing checks or recomputes
// them. Adding, removing or reordering one in AlkaliParagraflari means renumbering the prefixes of
// the others by hand.
constexpr Metin AlkaliOzellik1 =
    u"1- Değerlik katmanlarında tek elektron bulunur; bu elektronu kolayca vererek +1 yüklü iyon oluştururlar.";
// Its 2- prefix matches its place in the brace list of AlkaliParagraflari, right after
// AlkaliOzellik1: entry 7 of the detail list and entry 5 of the 1A group list.
constexpr Metin AlkaliOzellik2 = u"2- Bileşiklerinde yalnızca +1 değerlik alırlar.";
// Adjacent pieces are joined with nothing between them. Each piece that breaks off mid-sentence
// therefore ends with the blank the next word needs; dropping it would run the two words together.
constexpr Metin AlkaliOzellik3 =
    u"3- Yumuşak metallerdir; bıçakla kolayca kesilebilirler ve yeni kesilmiş yüzeyleri parlaktır, ancak havada "
    u"çabucak donuklaşır.";
// Fourth property: entry 9 of the detail list and entry 7 of the 1A group list.
constexpr Metin AlkaliOzellik4 =
    u"4- Yoğunlukları, erime ve kaynama noktaları düşüktür; lityum, sodyum ve potasyum sudan hafiftir.";
// Fifth property, written in two pieces joined without a separator. The blank at the end of the
// first piece is what keeps tepkimeye apart from girmemeleri.
constexpr Metin AlkaliOzellik5 =
    u"5- Tepkimeye çok yatkın oldukları için doğada serbest hâlde bulunmazlar; havanın oksijeni ve nemiyle tepkimeye "
    u"girmemeleri için gaz yağı ya da sıvı parafin içinde saklanırlar.";
// Sixth property: entry 11 of the detail list and entry 9 of the 1A group list.
constexpr Metin AlkaliOzellik6 =
    u"6- Grupta yukarıdan aşağıya doğru atom yarıçapı büyür, iyonlaşma enerjisi azalır ve tepkimeye yatkınlık "
    u"artar.";
// Seventh and last numbered property. A new property would need the prefix 8- and a place after
// this one but before AlkaliSuIle in AlkaliParagraflari, to keep the numbered run unbroken.
constexpr Metin AlkaliOzellik7 =
    u"7- Alevi kendilerine özgü renklere boyarlar: lityum kırmızı, sodyum sarı, potasyum mor renk verir.";
// Closing alkali paragraph and the last of the ten entries AlkaliParagraflari appends: entry 13 of
// the detail list and entry 11 of the 1A group list. The arrow in the equation is an ordinary
// character of the UTF-16 literal and reaches the box unchanged through Yazi.
constexpr Metin AlkaliSuIle =
    u"Alkali metaller su ile şiddetli tepkimeye girerek metal hidroksit ve hidrojen gazı oluştururlar "
    u"(2Na + 2H2O → 2NaOH + H2). Tepkimede açığa çıkan ısı, potasyum ve daha ağır alkali metallerde hidrojenin "
    u"tutuşmasına, hatta patlamaya yol açabilir.";

// Transition elements
constexpr Metin GecisBaslik = u"Geçiş Elementleri";
// The only transition paragraph shared by both windows. GecisParagraflari puts it first in the
// detail text. The B group list puts it right after its heading lines and before the twelve BGrubu
// paragraphs. The five transition paragraphs after it are read by the detail window only.
constexpr Metin GecisGiris =
    u"Periyodik tabloda, II A ve III A grupları arasında kalan elementler geçiş metalleri(elementleri) olarak "
    u"isimlendirilir.";
// Detail window only, second of the six in GecisParagraflari. The B group text states physical
// properties through BGrubuFiziksel instead, so nothing carries a wording change here over to the
// group window.
constexpr Metin GecisMetalOzelligi =
    u"Geçiş elementlerinin tümü metaldir. Cıva dışında hepsi oda sıcaklığında katıdır; çoğu sert, parlak, "
    u"yoğunluğu ve erime noktası yüksek metallerdir ve ısı ile elektriği iyi iletirler.";
// Detail window only. BGrubuDOrbitali carries the orbital statement in the B group list, and the
// two wordings are kept apart.
constexpr Metin GecisDOrbitali =
    u"Elektron dizilişlerinde son elektronlar d orbitallerine yerleşir; bu nedenle d bloku elementleri olarak da "
    u"anılırlar.";
// Detail window only. The group window's statement about several valences is BGrubuDegerlikler.
constexpr Metin GecisDegerlikler =
    u"Bileşiklerinde çoğunlukla birden fazla değerlik alabilirler; örneğin demir +2 ve +3, mangan ise +2'den "
    u"+7'ye kadar farklı değerlikler gösterir.";
// Detail window only. Its group-window counterpart on coloured ions is BGrubuRenkliIyonlar.
constexpr Metin GecisRenkKatalizor =
    u"Bileşiklerinin ve çözeltilerdeki iyonlarının çoğu renklidir; birçoğu kimya sanayisinde katalizör olarak "
    u"kullanılır.";
// Last of the six transition paragraphs, which makes the transition detail list nine entries long:
// blank, heading, blank, then these six.
constexpr Metin GecisKullanim =
    u"Demir, bakır, nikel, krom, çinko, titanyum, gümüş, altın ve platin gibi günlük yaşamda ve sanayide en çok "
    u"kullanılan metallerin büyük bölümü bu gruptadır.";

// Halogens
constexpr Metin HalojenBaslik = u"Halojenler (7A) ";
// First of the seven halogen paragraphs that HalojenParagraflari shares between the detail text
// and the 7A group list. HalojenBaslik, just above, is used only by the detail text. The 7A group
// title is a separate literal in GrupBasligi.
constexpr Metin HalojenGiris = u"Periyodik tablonun 7A grubunda bulunan, tepkimeye eğilimli ametallerdir.";
// The backslash-quote pairs are escaped quotes and display as plain quote marks.
constexpr Metin HalojenUyeler =
    u"Flor, klor, brom, iyot ve astatin elementlerinden oluşurlar. Adları Yunanca \"tuz oluşturan\" anlamına "
    u"gelir; metallerle doğrudan birleşerek tuzları oluştururlar.";
// Third halogen paragraph: entry 6 of the detail list and entry 5 of the 7A group list, which
// opens with two blanks instead of heading lines.
constexpr Metin HalojenElektron =
    u"Değerlik katmanlarında yedi elektron bulunur; bir elektron alarak -1 yüklü iyon (halojenür) oluşturmaya çok "
    u"yatkındırlar.";
// The formulas are written with ordinary digits as plain text, so they display exactly as written
// in the literal.
constexpr Metin HalojenMolekul =
    u"Tepkimeye çok yatkın oldukları için doğada serbest hâlde bulunmazlar; element hâlinde iki atomlu moleküller "
    u"(F2, Cl2, Br2, I2) oluştururlar.";
// Split over two pieces. The first ends with a blank, so iyot and ise stay apart when the pieces
// are joined.
constexpr Metin HalojenHal =
    u"Oda sıcaklığında flor açık sarı, klor sarı-yeşil renkli birer gaz, brom kırmızı-kahverengi bir sıvı, iyot "
    u"ise ısıtıldığında mor buhar veren parlak, koyu gri-siyah bir katıdır.";
// Sixth halogen paragraph. Its pieces meet between en and elektronegatif, with the blank kept at
// the end of the first piece.
constexpr Metin HalojenEtkinlik =
    u"Grupta yukarıdan aşağıya doğru elektronegatiflik ve tepkimeye yatkınlık azalır; flor, bilinen en "
    u"elektronegatif elementtir.";
// Last halogen paragraph: entry 10 of the detail list and entry 9 of the 7A group list. A
// paragraph added after it in HalojenParagraflari would appear in both.
constexpr Metin HalojenZehir = u"Zehirli ve tehlikeli elementler olarak bilinirler.";

// Noble gases
constexpr Metin SoygazBaslik = u"Soygazlar";
// First of the eight noble-gas paragraphs shared through SoygazParagraflari. SoygazBaslik is used
// only as the detail heading, and the 8A group title is its own literal in GrupBasligi. The 8A
// group list itself has one leading blank and no heading line.
constexpr Metin SoygazGiris =
    u"Periyodik tablonun en son grubunu oluşturan, tümü tek atomlu ve renksiz gaz halinde bulunan elementlerdir.";
// Second noble-gas paragraph: entry 5 of the detail list and entry 3 of the 8A group list.
constexpr Metin SoygazUyeler =
    u"Helyum, neon, argon, kripton, ksenon ve radon elementlerinden oluşurlar; bu elementlere asal gazlar ya da "
    u"inert gazlar da denir.";
// Third noble-gas paragraph. SoygazParagraflari is the only source of these lines for either
// window, so any wording change appears in both.
constexpr Metin SoygazElektron =
    u"Helyumun değerlik katmanında iki, diğerlerinin sekiz elektron bulunur; elektron dizilişleri kararlı olduğu "
    u"için tepkimeye girmeye çok az eğilimlidirler.";
constexpr Metin SoygazNoktalar =
    u"Atomları arasında yalnızca zayıf çekim kuvvetleri bulunduğundan erime ve kaynama noktaları çok düşüktür.";
// Fifth noble-gas paragraph, in two pieces. The first keeps the blank that separates it from the
// second.
constexpr Metin SoygazKaynak =
    u"Havada az miktarda bulunurlar; havadaki soygazların en bolu argondur. Helyum ise doğal gaz yataklarından "
    u"elde edilir.";
// Sixth noble-gas paragraph: entry 9 of the detail list and entry 7 of the 8A group list.
constexpr Metin SoygazBilesik =
    u"Uzun süre hiçbir bileşik oluşturmadıkları sanılmıştır; ancak 1962'den bu yana ksenonun flor ve oksijenle, "
    u"kriptonun ise florla bileşikleri elde edilmiştir.";
constexpr Metin SoygazIsik =
    u"İçlerinden elektrik akımı geçtiğinde farklı renklerde ışık verdikleri için reklam tabelalarında ve "
    u"aydınlatmada kullanılırlar.";
// Last noble-gas paragraph: entry 11 of the detail list and entry 9 of the 8A group list. A
// paragraph added after it in SoygazParagraflari would appear in both windows.
constexpr Metin SoygazRadon = u"Radon radyoaktiftir; grubun diğer elementleri ise zehirsiz gazlardır.";

// Alkaline earth metals
constexpr Metin ToprakAlkaliBaslik = u"TOPRAK ALKALİ METALLER (2A)";
// First of the five alkaline-earth paragraphs. ToprakAlkaliBaslik, above, is used three times: as
// the detail heading, as GrupBasligi's 2A title and as the first entry of the 2A group list, so
// renaming it changes all three. This paragraph is entry 3 of the detail list, after the heading
// and one blank. It is entry 2 of the 2A group list, where it follows the heading directly.
constexpr Metin ToprakAlkaliGiris =
    u"Periyodik tablonun 2A grubunda yer alan berilyum, magnezyum, kalsiyum, stronsiyum, baryum ve radyum "
    u"elementlerine toprak alkali metaller denir.";
// Second alkaline-earth paragraph: entry 4 of the detail list and entry 3 of the 2A group list.
constexpr Metin ToprakAlkaliElektron =
    u"Değerlik katmanlarında iki elektron bulunur; bu elektronları vererek +2 yüklü iyonlar oluştururlar ve "
    u"bileşiklerinde yalnızca +2 değerlik alırlar.";
// Third alkaline-earth paragraph. Its two pieces meet after a comma, with the blank kept at the
// end of the first piece.
constexpr Metin ToprakAlkaliOzellik =
    u"Alkali metallerden daha sert ve daha yoğundurlar; erime noktaları da daha yüksektir. Tepkimeye yatkındırlar, "
    u"ancak alkali metaller kadar etkin değildirler ve doğada serbest hâlde bulunmazlar.";
// Fourth paragraph, three pieces long. Each piece that ends mid-text keeps the blank that
// separates it from the first word of the next.
constexpr Metin ToprakAlkaliSu =
    u"Kalsiyum, stronsiyum ve baryum soğuk su ile tepkimeye girerek hidroksit ve hidrojen gazı oluşturur; "
    u"magnezyum ancak sıcak su ya da su buharı ile tepkime verir, berilyum ise su ile tepkimeye girmez. "
    u"Oksitleri ve hidroksitleri, berilyumunkiler dışında, bazik özellik gösterir.";
// Last alkaline-earth paragraph: entry 7 of the detail list and entry 6 of the 2A group list.
constexpr Metin ToprakAlkaliDoga =
    u"Yer kabuğunda kireç taşı, alçı taşı, dolomit ve barit gibi minerallerin yapısında bol miktarda bulunurlar; "
    u"kalsiyum ve magnezyum canlılar için de gerekli elementlerdir.";

// Actinides
constexpr Metin AktinitBaslik = u"Aktinitler";
// The three actinide paragraphs are listed straight in the Ekle call of SinifDetaySatirlari, with
// no helper and no group-window use. The actinide detail list therefore has six entries: three
// heading lines and these three.
constexpr Metin AktinitGiris =
    u"Aktinyum elementiyle başlayan ve periyodik tablonun en alt yatay sırasını oluşturan elementlerdir.";
// Second actinide paragraph, detail window only.
constexpr Metin AktinitOrbital =
    u"Bu elementlerin en önemli ortak özelliği, elektron katılımının 5f orbitalinde gerçekleşmesidir.";
// Third and last actinide paragraph. A fourth would have to be added to the Ekle call in
// SinifDetaySatirlari, since nothing else lists these.
constexpr Metin AktinitEnder = u"Geçiş metallerinin bir alt serisi konumundadırlar ve doğada çok ender bulunabilirler.";

// Lanthanides
constexpr Metin LantanitBaslik = u"Lantanitler (Nadir bulunuyor.)";
// First of the five lanthanide paragraphs, used only in the detail text through the Ekle call in
// SinifDetaySatirlari; that list then has eight entries. LantanitBaslik, above, is the same text
// as the class name the detail window matches, parenthesised remark included.
constexpr Metin LantanitGiris =
    u"Lantan ile başlayıp lutesyum ile biten on beş elementten oluşan seridir. Bu tabloda lantan, 3B grubunda "
    u"baryumun yanında yer alır; seryumdan lutesyuma kadar olan on dört element ise tablonun altında ayrı bir "
    u"satırda gösterilir.";
// Second lanthanide paragraph: entry 5 of the detail list.
constexpr Metin LantanitOrbital =
    u"Bu elementlerde elektronlar 4f orbitallerine yerleşir; bu nedenle kimyasal özellikleri birbirine çok "
    u"benzer ve birbirlerinden ayrılmaları güçtür.";
// Third lanthanide paragraph. It is a single piece, so there is no joining blank to keep.
constexpr Metin LantanitOzellik =
    u"Gümüş renkli, yumuşak ve tepkimeye yatkın metallerdir; bileşiklerinde genellikle +3 değerlik alırlar.";
// Fourth lanthanide paragraph, three pieces long. The blanks at the ends of the first two pieces
// keep the words apart.
constexpr Metin LantanitNadirToprak =
    u"Skandiyum ve itriyum ile birlikte nadir toprak elementleri olarak da adlandırılırlar. Çoğu yer kabuğunda "
    u"adlarının düşündürdüğü kadar az bulunmaz, ancak işletilmeye elverişli derişik yataklar hâlinde seyrek "
    u"bulunurlar.";
// Last lanthanide paragraph: entry 8 of the detail list.
constexpr Metin LantanitKullanim =
    u"Güçlü kalıcı mıknatısların, ekran ve lamba fosforlarının, lazerlerin, katalizörlerin ve özel camların "
    u"yapımında kullanılırlar.";

// Other metals and non-metals (one shared text)
constexpr Metin MetalAmetalBaslik = u"METALLER ve AMETALLER";
// Used in two ways. In the detail text, Ekle appends it as a plain entry after the shared METALLER
// ve AMETALLER heading lines, and a lone blank follows it. In the 3A-6A group list, BaslikEkle
// puts a blank on each side. MetalAmetalBaslik, above, heads only the detail text; GrupBasligi
// writes its own 3A-6A title.
constexpr Metin DigerMetallerBaslik = u"DİĞER METALLER";
// A separate entry in both windows, unlike the two metal paragraphs after it.
constexpr Metin DigerMetallerGiris =
    u"Periyodik tabloda 3A, 4A, 5A ve 6A grubunda yer alan elementlerin bazıları, bu sınıfa girer.";
// Its own entry in the detail text. In the 3A-6A group list, Birlestir joins it to MetallerKatyon
// so that both sentences share one line.
constexpr Metin MetallerIletken = u"Metaller, kural olarak ısı ve elektriği çok iyi iletirler.";
// Second half of that merged line. It starts without a blank because Birlestir supplies the space.
constexpr Metin MetallerKatyon =
    u"Elektronegatiflikleri düşüktür ve çözeltilerde pozitif yüklü iyon (katyon) oluşturma eğilimindedirler.";
// Added with BaslikEkle in both windows, so a blank comes before and after it in each. It takes
// entries 9 to 11 in the detail list and entries 6 to 8 in the group list.
constexpr Metin AmetallerBaslik = u"AMETALLER";
// A separate entry in both windows. The blank at the end of its first piece keeps the joined words
// apart.
constexpr Metin AmetallerIletken =
    u"Ametaller, grafit dışında, metallerin tersine ısı ve elektriği iyi iletmezler; katı hâlde olanlar kırılgandır, "
    u"tel ya da levha hâline getirilemezler.";
// A separate entry in both windows, three pieces long.
constexpr Metin AmetallerAnyon =
    u"Elektronegatiflikleri yüksektir; metallerle tepkimeye girdiklerinde elektron alarak negatif yüklü iyon "
    u"(anyon) oluştururlar, birbirleriyle ise elektron ortaklaşarak kovalent bağlı moleküller meydana "
    u"getirirler.";
// Its own entry in the detail text. In the group list, Birlestir merges it with
// AmetallerHalojenSoygaz into the final line.
constexpr Metin AmetallerHal =
    u"Oda sıcaklığında karbon, fosfor, kükürt ve selenyum gibi katı ya da azot ve oksijen gibi gaz hâlinde "
    u"bulunurlar; oda sıcaklığında sıvı olan tek ametal bromdur.";
// Final text of both lists: entry 15 of the detail list and the tail end of entry 11 in the group
// list.
constexpr Metin AmetallerHalojenSoygaz = u"Halojenler ve soygazlar da ametal doğadadır.";

// ---------------------------------------------------------------------------------------------------
// Group texts of their own: the B groups
// ---------------------------------------------------------------------------------------------------

constexpr Metin BGrubuKapsam = u"Bu grup, lantanidler ve aktinidlere ek olarak, tüm B grubu elementlerini kapsar";
// Group window only, like every BGrubu paragraph; none of them reaches the transition detail text,
// whose matching statement is GecisMetalOzelligi. This is entry 6 of the B group list, right after
// BGrubuKapsam.
constexpr Metin BGrubuFiziksel =
    u"Genellikle sert, parlak, yoğunlukları ile erime ve kaynama noktaları yüksek metallerdir; ısı ve elektriği iyi "
    u"iletirler, dövülerek tel ve levha hâline getirilebilirler.";
// Entry 7 of the B group list. It is not shown for any class in the detail window.
constexpr Metin BGrubuYapiMalzemesi =
    u"Sağlamlıkları ve dayanıklılıkları nedeniyle demir, krom, nikel, titanyum ve bakır gibi birçoğu, tek başına ya "
    u"da alaşımlar hâlinde yapı ve makine malzemesi olarak kullanılır.";
// Starts a chain of three paragraphs: this one, BGrubuTepkimeElektronlari and BGrubuDegerlikler.
// The third opens by referring back to the two before it, so the three must stay adjacent and in
// this order in GrupSatirlari.
constexpr Metin BGrubuDOrbitali =
    u"Atomlarının çoğunda, en dış katmandaki s elektronlarının yanı sıra bir iç katmandaki d orbitalleri de "
    u"kısmen doludur.";
// Middle link of that chain: entry 9 of the B group list.
constexpr Metin BGrubuTepkimeElektronlari = u"Tepkimelere giren elektronlar da, d orbitalindeki elektronlardır.";
// Refers back to the two paragraphs before it, so it only reads correctly right after them. It is
// entry 10 of the B group list.
constexpr Metin BGrubuDegerlikler =
    u"Bu nedenle bileşiklerinde birden fazla değerlik (yükseltgenme basamağı) gösterebilirler.";
// Entry 11 of the B group list. Its pieces meet after a semicolon, with the blank kept at the end
// of the first piece.
constexpr Metin BGrubuAsitler =
    u"Elektropozitif karakterde oldukları için birçoğu asitlerde çözünerek pozitif yüklü iyonlar oluşturur; altın ve "
    u"platin gibi soy metaller ise asitlerden pek etkilenmez.";
// Entry 12 of the B group list.
constexpr Metin BGrubuRenkliIyonlar = u"İyonları renkli olduğu için, analizlerde kolay ayırt edilirler.";
// The element numbers 104 and 112 are part of the text. They are not taken from the usage table or
// from ElementSayisi, so they do not follow any change there.
constexpr Metin BGrubuRutherfordiyum =
    u"Rutherfordiyumdan (104) 112 numaralı elemente kadar olan elementler, geçiş elementlerinin yedinci "
    u"periyottaki devamını oluşturur.";
// Entry 14 of the B group list.
constexpr Metin BGrubuTransaktinidler = u"Transaktinidler: ktinidleri takip eden elementlere bu ad verilir.";
// Three pieces. The blanks at the ends of the first two keep the words apart when they are joined.
constexpr Metin BGrubuUretim =
    u"Uranyumdan ağır elementler doğada ya hiç bulunmaz ya da eser miktarda bulunur; nükleer reaktörlerde ve "
    u"parçacık hızlandırıcılarında yapay olarak üretilirler. Transaktinidler ise yalnızca hızlandırıcılarda, ağır "
    u"çekirdeklerin çarpıştırılmasıyla birkaç atom hâlinde elde edilebilir ve çoğu saniyeden kısa sürede bozunur.";
// Last BGrubu paragraph and the last of the 16 entries of the B group list: three heading lines,
// GecisGiris and the twelve BGrubu paragraphs.
constexpr Metin BGrubuBelirsizlik =
    u"Çok az miktarda elde edilip hemen bozundukları için kimyasal özellikleri yeterince incelenememiştir; bu "
    u"nedenle metal mi, ametal mi oldukları kesin olarak bilinmemektedir.";

// Heading lines of the class descriptions: '', heading, ''.
void BaslikEkle(QStringList& satirlar, Metin baslik) { satirlar << QString() << Yazi(baslik) << QString(); }

// Appends the ten alkali paragraphs with no heading, so the detail text and the 1A group list
// share the body and differ only in what their callers add first. The detail text adds blank,
// heading, blank; the group list adds a single blank.
void AlkaliParagraflari(QStringList& s)
{
    // Order fixed here: introduction, sub-heading, the seven numbered properties, then the water
    // reaction. The hand-written property numbers assume this order.
    Ekle(s, {AlkaliGiris, AlkaliOzellikBasligi, AlkaliOzellik1, AlkaliOzellik2, AlkaliOzellik3, AlkaliOzellik4,
             AlkaliOzellik5, AlkaliOzellik6, AlkaliOzellik7, AlkaliSuIle});
}

// Used only by the detail text. The B group list takes GecisGiris alone and continues with its own
// BGrubu paragraphs.
void GecisParagraflari(QStringList& s)
{
    // Six entries, so the transition detail list totals nine.
    Ekle(s, {GecisGiris, GecisMetalOzelligi, GecisDOrbitali, GecisDegerlikler, GecisRenkKatalizor, GecisKullanim});
}

// Shared by the detail text, where it follows three heading lines, and by the 7A group list, where
// it follows two blanks.
void HalojenParagraflari(QStringList& s)
{
    // Seven entries: the detail list has 10 in all and the 7A group list 9.
    Ekle(s, {HalojenGiris, HalojenUyeler, HalojenElektron, HalojenMolekul, HalojenHal, HalojenEtkinlik, HalojenZehir});
}

// Shared by the detail text and the 8A group list. Neither caller adds anything after these
// paragraphs, so they end both texts.
void SoygazParagraflari(QStringList& s)
{
    // Eight entries: the detail list has 11 in all and the 8A group list 9.
    Ekle(s, {SoygazGiris, SoygazUyeler, SoygazElektron, SoygazNoktalar, SoygazKaynak, SoygazBilesik, SoygazIsik,
             SoygazRadon});
}

// Shared by the detail text and the 2A group list. Both put ToprakAlkaliBaslik in front; the
// detail text adds one blank after it and the group list adds none.
void ToprakAlkaliParagraflari(QStringList& s)
{
    // Five entries: the detail list has 7 in all and the 2A group list 6.
    Ekle(s, {ToprakAlkaliGiris, ToprakAlkaliElektron, ToprakAlkaliOzellik, ToprakAlkaliSu, ToprakAlkaliDoga});
}

}  // namespace

// Returns the usage paragraph for an atomic number, or an empty string when the number falls
// outside 1..ElementSayisi. Row n lives at index n - 1, as SiraliMi proves. So 26 reads index 25,
// the iron row, and 110 reads index 109, which holds the shared Kullanim101Sonrasi text.
// KullanimEkle calls it with the sender's tag only after checking its own narrower range.
QString KullanimMetni(int atomNumarasi)
{
    // Without this guard, 0 would index -1 and ElementSayisi + 1 would index one past the table.
    // Both now give an empty QString instead.
    if (atomNumarasi < 1 || atomNumarasi > ElementSayisi)
        return {};
    // The result keeps the paragraph's leading blank that SiraliMi requires.
    return Yazi(KullanimMetinleri[atomNumarasi - 1].metin);
}

// Returns the description lines for a class name, or an empty list when the name matches no
// branch. The names compared here are the nine that SinifDetayYaz looks for before calling it. A
// name spelt differently in the two places therefore produces no text for that class. Each branch
// puts its heading lines first and its paragraphs after. Lengths run from 6 entries for actinides
// to 15 for the shared metal and non-metal text.
QStringList SinifDetaySatirlari(const QString& sinif)
{
    // Starts empty and stays empty if no branch below matches.
    QStringList s;
    // Comparing a QString with a QStringView is an exact, case-sensitive match. The label text
    // must equal the class name character for character; a trailing blank or a difference in case
    // falls through to the empty result.
    if (sinif == QStringView(u"Alkali Metaller")) {
        // AlkaliBaslik also serves as GrupBasligi's 1A title.
        BaslikEkle(s, AlkaliBaslik);
        // Gives 13 entries: three heading lines and ten paragraphs.
        AlkaliParagraflari(s);
    } else if (sinif == QStringView(u"Geçiş Elementleri")) {
        // GecisBaslik is also the heading of the B group list and GrupBasligi's B title.
        BaslikEkle(s, GecisBaslik);
        // Gives 9 entries: three heading lines and six paragraphs.
        GecisParagraflari(s);
    } else if (sinif == QStringView(u"Halojenler")) {
        // HalojenBaslik is used only here. The 7A group title is a separate literal, so renaming
        // one leaves the other as it is.
        BaslikEkle(s, HalojenBaslik);
        // Gives 10 entries: three heading lines and seven paragraphs.
        HalojenParagraflari(s);
    } else if (sinif == QStringView(u"Soygazlar")) {
        // SoygazBaslik is used only here, like HalojenBaslik.
        BaslikEkle(s, SoygazBaslik);
        // Gives 11 entries: three heading lines and eight paragraphs.
        SoygazParagraflari(s);
    } else if (sinif == QStringView(u"Toprak Alkali Metaller")) {
        // Heading and one blank instead of BaslikEkle's blank, heading, blank, so this list opens
        // with the heading itself.
        s << Yazi(ToprakAlkaliBaslik) << QString();
        // Gives 7 entries: two heading lines and five paragraphs.
        ToprakAlkaliParagraflari(s);
    } else if (sinif == QStringView(u"Aktinitler")) {
        // Actinide and lanthanide paragraphs go straight to Ekle with no helper, because the group
        // window uses none of them.
        BaslikEkle(s, AktinitBaslik);
        // Gives 6 entries.
        Ekle(s, {AktinitGiris, AktinitOrbital, AktinitEnder});
    } else if (sinif == QStringView(u"Lantanitler (Nadir bulunuyor.)")) {
        BaslikEkle(s, LantanitBaslik);
        // Gives 8 entries.
        Ekle(s, {LantanitGiris, LantanitOrbital, LantanitOzellik, LantanitNadirToprak, LantanitKullanim});
    } else if (sinif == QStringView(u"Diğer Metaller") || sinif == QStringView(u"Ametaller")) {
        // Both class names show the same combined text, covering metals first and non-metals
        // after.
        BaslikEkle(s, MetalAmetalBaslik);
        // The sub-heading is appended as a plain entry. It has no blank above it, only the one
        // pushed on the next line.
        Ekle(s, {DigerMetallerBaslik});
        // Separates the sub-heading from the three metal paragraphs.
        s << QString();
        // Three separate entries here; the group list merges the last two of them into one line.
        Ekle(s, {DigerMetallerGiris, MetallerIletken, MetallerKatyon});
        // The non-metal part starts with full heading lines, unlike the metal sub-heading above.
        BaslikEkle(s, AmetallerBaslik);
        // Gives 15 entries in all: 3 + 1 + 1 + 3 + 3 + 4.
        Ekle(s, {AmetallerIletken, AmetallerAnyon, AmetallerHal, AmetallerHalojenSoygaz});
    }
    // An unmatched name returns the empty list built at the start.
    return s;
}

// Returns the group window's title. The 1A, 2A and B titles are the same constants the detail
// headings use, so they follow any change to those headings. The 3A-6A, 7A and 8A titles are
// literals found only here.
QString GrupBasligi(TGrupFormF::TGrup grup)
{
    using G = TGrupFormF::TGrup;
    // One case per group. Each case returns at once, so none falls through to the next.
    switch (grup) {
    case G::Grup1A:
        // Same text as the alkali detail heading.
        return Yazi(AlkaliBaslik);
    case G::Grup2A:
        // Same text as the alkaline-earth detail heading and the first entry of the 2A group list.
        return Yazi(ToprakAlkaliBaslik);
    case G::GrupB:
        // Same text as the transition detail heading and the heading lines of the B group list.
        return Yazi(GecisBaslik);
    case G::Grup3A6A:
        // Adds the group numbers that the detail heading MetalAmetalBaslik leaves out.
        return QStringLiteral("METALLER ve AMETALLER (3A-4A-5A-6A)");
    case G::Grup7A:
        // Differs from HalojenBaslik only in letter case. The two are kept separately, so a change
        // to one does not reach the other.
        return QStringLiteral("HALOJENLER (7A) ");
    case G::Grup8A:
        // Written only here; SoygazBaslik is not reused.
        return QStringLiteral("SOYGAZLAR - 8A (İNERT GAZLAR)");
    }
    // Reached only when grup holds a value that none of the six cases matches, which yields an
    // empty title.
    return {};
}

// Returns the body lines of one group text, built from the constants the class descriptions use.
// Entry counts are 1A 11, 2A 6, B 16, 3A-6A 11, 7A 9 and 8A 9. Unlike SinifDetaySatirlari, only
// the B and 3A-6A lists contain heading lines. The 2A list opens with its heading as a plain
// entry, and the 1A, 7A and 8A lists open with blanks.
QStringList GrupSatirlari(TGrupFormF::TGrup grup)
{
    using G = TGrupFormF::TGrup;
    // Left empty if grup matches no case.
    QStringList s;
    switch (grup) {
    case G::Grup1A:
        // One leading blank and no heading line; GrupBasligi provides a 1A title separately.
        s << QString();
        // Same ten paragraphs as the alkali detail text, giving 11 entries.
        AlkaliParagraflari(s);
        // Each case ends with break so the next group's lines are not appended as well. Without
        // it, two groups' texts would run together in one list.
        break;
    case G::Grup2A:
        // The heading is the first entry, with no blank before or after it. The detail text adds
        // one blank after the same heading.
        s << Yazi(ToprakAlkaliBaslik);
        // Same five paragraphs as the detail text, giving 6 entries.
        ToprakAlkaliParagraflari(s);
        break;
    case G::GrupB:
        // Full heading lines here, from the same constant as the transition detail heading.
        BaslikEkle(s, GecisBaslik);
        // Shares only GecisGiris with the detail text; the twelve BGrubu paragraphs after it
        // appear nowhere else. Three heading lines plus these thirteen make 16 entries.
        Ekle(s, {GecisGiris, BGrubuKapsam, BGrubuFiziksel, BGrubuYapiMalzemesi, BGrubuDOrbitali,
                 BGrubuTepkimeElektronlari, BGrubuDegerlikler, BGrubuAsitler, BGrubuRenkliIyonlar, BGrubuRutherfordiyum,
                 BGrubuTransaktinidler, BGrubuUretim, BGrubuBelirsizlik});
        break;
    case G::Grup3A6A:
        // DigerMetallerBaslik gets blanks on both sides here. The detail text appends it plainly,
        // with one blank after it.
        BaslikEkle(s, DigerMetallerBaslik);
        // The introduction stays its own entry, and the two metal sentences are merged into one
        // line: entries 4 and 5.
        s << Yazi(DigerMetallerGiris) << Birlestir(MetallerIletken, MetallerKatyon);
        // Same heading lines as in the detail text: entries 6 to 8.
        BaslikEkle(s, AmetallerBaslik);
        // Two separate non-metal entries, then the last two paragraphs joined into one, so 3 + 2 +
        // 3 + 3 gives 11 entries.
        s << Yazi(AmetallerIletken) << Yazi(AmetallerAnyon) << Birlestir(AmetallerHal, AmetallerHalojenSoygaz);
        break;
    case G::Grup7A:
        // Two blank entries lead the halogen text, where the other groups use one or none.
        s << QString() << QString();
        // Seven paragraphs after the two blanks, giving 9 entries.
        HalojenParagraflari(s);
        break;
    case G::Grup8A:
        // One leading blank and no heading line.
        s << QString();
        // Eight paragraphs after the blank, giving 9 entries.
        SoygazParagraflari(s);
        break;
    }
    // Empty only if grup matched no case.
    return s;
}
